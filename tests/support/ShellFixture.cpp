#include "support/ShellFixture.h"

#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Start.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Varnek_Phone.h"
#include "standin/StandInService.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// Out of line, where the members' types are complete.
ShellFixture::ShellFixture() = default;

ShellFixture::~ShellFixture()
{
    tearDown();
}

bool ShellFixture::setUp(int timeoutMs, bool secretsInMemory)
{
    m_timeoutMs = timeoutMs;
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return false;
    Local_Get_Data::setStorageDir(m_dir->path());
    if (secretsInMemory) {
        m_store = new TestProtectedStore;
        ProtectedStore::setInstance(m_store);
    }
    m_service = TestSupport::startService(timeoutMs);
    return m_service != nullptr;
}

Varnek_Phone *ShellFixture::place(int systemType, QSize device, const std::function<void()> &beforeAdding)
{
    m_stage = std::make_unique<Stage>(device, 30);
    m_phone = new Varnek_Phone(systemType);
    if (beforeAdding)
        beforeAdding();
    m_stage->root()->addChild(m_phone);
    return m_phone;
}

bool ShellFixture::waitForStart() const
{
    return QTest::qWaitFor([this] { return startScreen() != nullptr; }, m_timeoutMs * 5);
}

bool ShellFixture::activate()
{
    m_stage->show();
    m_stage->view()->activateWindow();
    return QTest::qWaitForWindowActive(m_stage->view());
}

void ShellFixture::waitIdle() const
{
    QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, m_timeoutMs * 5);
}

void ShellFixture::closeStage()
{
    m_stage.reset();
    TestSupport::flushDeletes();
}

void ShellFixture::tearDown()
{
    if (!m_dir)
        return;
    closeStage();
    m_service.reset();
    // Nothing still out may answer into the next test or outlive the program.
    if (!TestSupport::endExchanges(m_timeoutMs * 5))
        qWarning("an exchange was still out after the test");
    if (m_store) {
        ProtectedStore::setInstance(nullptr);
        delete m_store;
        m_store = nullptr;
    }
    Local_Get_Data::setStorageDir({});
    m_dir.reset();
    Show_Loading::FunRemove();
    TestSupport::useCommittedSettings();
}

Face_Start *ShellFixture::startScreen() const
{
    return qobject_cast<Face_Start *>(Show_Face::sprite_Show.data());
}

QString ShellFixture::storageFile(const QString &name) const
{
    return m_dir->filePath(name);
}

QByteArray ShellFixture::readAccounts() const
{
    QFile file(storageFile(QStringLiteral("UserLister.xml")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ShellFixture::tap(DisplayObject *object, int pointerId)
{
    QVERIFY(object);
    tap(object, object->bounds().center(), pointerId);
}

void ShellFixture::tap(DisplayObject *object, QPointF local, int pointerId)
{
    QVERIFY(object);
    const QPointF at = object->localToStage(local);
    m_stage->pointerDown(at, pointerId);
    m_stage->pointerUp(at, pointerId);
}

void ShellFixture::focus(TextField *field)
{
    QVERIFY(field);
    tap(field);
    QTRY_VERIFY(field->hasFocus());
}

void ShellFixture::retype(TextField *field, const QString &text)
{
    focus(field);
    if (QTest::currentTestFailed())
        return;
    qobject_cast<QLineEdit *>(field->editor())->clear();
    TestSupport::typeText(field, text);
}

void ShellFixture::forgetAccounts()
{
    Var_Basic::Login_Type = 0;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
}
