// The settings menu: its rows by login type, system type and name state, the
// height the list scrolls over, each row's event, the version check with its
// dialogs and what it opens, and the sign-out panel: its bodies, its checks
// and the sign-out itself, which leaves the remembered accounts and their
// protected passwords as they were and signs nobody in.
#include "Mine/Face/Face_M_Detail.h"
#include "Mine/Face/Face_M_Set.h"
#include "Mine/Show/Show_M_Set.h"
#include "Platform/Browser.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Introduction.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Start.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Get_Data.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Face.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Local.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/DemoRoadFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {

// Builds the settings menu on a test stage, taps its rows and dialog buttons, and compares what is
// shown, which events went out and what is left in the Var_Basic statics. init() gives those
// statics known values before each data row; a test then changes the ones it is about and calls
// openMenu() after that. openMenu() fills m_view and adds each listed row event to m_events, which
// the later checks read. The helpers find parts by their path, so a renamed part shows up as a
// null.
const QString AccountBody = QStringLiteral("mc_Panel.mc_Account");

// The value the store holds under the key; "<failed>" when it cannot say.
QString storedSecret(const QString &key)
{
    // The answer comes through a callback, possibly after read() has returned, so this placeholder
    // stands until then.
    QString value = QStringLiteral("<pending>");
    ProtectedStore::instance()->read(key, [&value](const ProtectedStore::Reply &reply) {
        // A key that is not there gives an empty string, the same as a stored empty value; a
        // caller that expects text tells the two apart by comparing with that text.
        value = reply.status == ProtectedStore::Status::Ok         ? reply.value
                : reply.status == ProtectedStore::Status::NotFound ? QString()
                                                                   : QStringLiteral("<failed>");
    });
    // Runs the event loop while waiting, so a queued answer can arrive. The marker for a timeout
    // differs from the one for a failed read, so the failing comparison names the cause.
    if (!QTest::qWaitFor([&value] { return value != QLatin1String("<pending>"); }, 5000))
        return QStringLiteral("<no answer>");
    return value;
}

} // namespace

class TestMineSettings : public QObject, public DemoRoadFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this once; init() and cleanup() run around every test function and again for
    // each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data is no test of its own: it fills the table whose rows the function of
    // the same name then fetches.
    void rows_data();
    void rows();
    void rowEvents_data();
    void rowEvents();
    void version_data();
    void version();
    void introductionTakesTheBackKey();
    void signOut_data();
    void signOut();
    void exitChecks_data();
    void exitChecks();
    void exitCancelled();

private:
    // Gives null when the menu did not come up, so callers wrap it in QVERIFY.
    Face_M_Set *openMenu();
    void pressTipsButton(Face_Tips *dialog, int index);
    // Null while there is no menu or no sign-out panel.
    DisplayObject *exitPart(const QString &path) const;
    TextField *exitField(const QString &name) const;
    // Taps the row showing that text.
    void tapRow(const QString &text);

    // Becomes null by itself when the menu is deleted, which rowEvents() uses to see that the old
    // menu is gone.
    QPointer<Face_M_Set> m_view;
    // Names of the row events in the order they were sent, since init(). An empty list shows that
    // a step stayed inside the menu.
    QStringList m_events;
    std::unique_ptr<QTemporaryDir> m_dir;
    TestBrowser *m_browser = nullptr;
};

void TestMineSettings::initTestCase()
{
    initRoad();
    // Made for what its constructor sets up, the names of the local files among it; the object
    // itself is not used.
    Var_Local local;
}

void TestMineSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The storage points at the new directory before the road is set up, so files saved by one
    // data row are not found by the next.
    Local_Get_Data::setStorageDir(m_dir->path());
    QVERIFY(setUpRoad());
    // 1 is an account with name and password, 2 is QQ, 3 is Weibo, and 0 is what a sign-out leaves
    // behind.
    Var_Basic::Login_Type = 1;
    Var_Basic::Login_OpenId.clear();
    // With 0 the menu has no row for changing the user name; tests that need it set 1 before
    // openMenu().
    Var_Basic::User_Name_CanChange = 0;
    Var_Basic::User_Name = QStringLiteral("pupil");
    Var_Basic::User_Password = QStringLiteral("s3cret");
    // The number before the "V" is what gets compared, the text after it is what the dialog shows:
    // here 3 and 1.0.3.
    Var_Basic::Version_Instal = QStringLiteral("3V1.0.3");
    // No update notes on the way back to the start screen.
    Var_Basic::App_Version_Instal = Var_Basic::Version_Instal;
    Var_Basic::Version_Net.clear();
    Var_Basic::Version_Net_Address.clear();
    // The count and the three lists describe the same accounts by index, so they are reset
    // together.
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    m_events.clear();
    m_browser = new TestBrowser(this);
    Browser::setInstance(m_browser);
}

void TestMineSettings::cleanup()
{
    // The screens go first, while the storage directory they may use is still there.
    tearDownRoad();
    m_view = nullptr;
    // rows() shortens the screen to 700; without this the next test would lay its screens out for
    // that height.
    Var_Basic::Screen_Show_Height = ShowHeight;
    // The path is dropped before the directory is deleted, so nothing keeps pointing at a removed
    // folder.
    Local_Get_Data::setStorageDir(QString());
    m_dir.reset();
}

Face_M_Set *TestMineSettings::openMenu()
{
    new Show_M_Set([] {}, Face_Parents::sprite_Parents);
    m_view = shown<Face_M_Set>();
    if (m_view) {
        // These listeners only record. The controller still handles the same events, which is why
        // a tapped row also changes the screen. The name is captured by value, as the list is gone
        // when an event comes.
        for (const QString &door : {FaceEvent::FunSetInformation, FaceEvent::FunSetPassword, FaceEvent::FunSetStudyBook,
                                    FaceEvent::FunSetExamDoNum, FaceEvent::FunShowChangeUserName,
                                    FaceEvent::FunCancellation})
            m_view->addEventListener(door, [this, door](Event &) { m_events << door; }, this);
    }
    return m_view;
}

void TestMineSettings::pressTipsButton(Face_Tips *dialog, int index)
{
    // A failed QVERIFY in a helper leaves only the helper: the test goes on, though it is already
    // marked as failed.
    QVERIFY(dialog);
    // Buttons count from 0. In the two-button version dialog 0 confirms and 1 cancels; a
    // one-button dialog has just 0.
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose%1").arg(index)));
}

DisplayObject *TestMineSettings::exitPart(const QString &path) const
{
    return m_view && m_view->sprite_ExitTips ? m_view->sprite_ExitTips->findByPath(path) : nullptr;
}

TextField *TestMineSettings::exitField(const QString &name) const
{
    // "txt_Password" becomes "mc_Panel.mc_Account.txt_Password". A missing part and a part of
    // another type both give null.
    return qobject_cast<TextField *>(exitPart(AccountBody + QLatin1Char('.') + name));
}

void TestMineSettings::tapRow(const QString &text)
{
    QVERIFY(m_view);
    // arr_Row_Text and arr_Movie run in step, so the index of a text is also the index of its row.
    // Looking up by text keeps the tests right when rows before it come or go.
    const qsizetype at = m_view->arr_Row_Text.indexOf(text);
    QVERIFY2(at >= 0, qPrintable(text));
    tap(m_view->arr_Movie.value(at));
}

void TestMineSettings::rows_data()
{
    QTest::addColumn<int>("loginType");
    QTest::addColumn<int>("systemType");
    QTest::addColumn<int>("canChange");
    QTest::addColumn<QStringList>("texts");
    // The full list of eight. The rows below leave some out: a fixed name has no 修改用户名, system
    // type 2 has no 版本更新, and the QQ and Weibo logins have no 修改密码 either.
    QTest::newRow("account on Android, name changeable")
        << 1 << 1 << 1
        << QStringList{QStringLiteral("修改基本信息"), QStringLiteral("修改密码"), QStringLiteral("修改年级"),
                       QStringLiteral("练习设置"), QStringLiteral("修改用户名"), QStringLiteral("功能介绍"),
                       QStringLiteral("版本更新"), QStringLiteral("退出当前账号")};
    const QStringList five{QStringLiteral("修改基本信息"), QStringLiteral("修改年级"), QStringLiteral("练习设置"),
                           QStringLiteral("功能介绍"), QStringLiteral("退出当前账号")};
    QTest::newRow("QQ on iOS") << 2 << 2 << 0 << five;
    QTest::newRow("Weibo on iOS") << 3 << 2 << 0 << five;
    QTest::newRow("account on iOS, name fixed")
        << 1 << 2 << 0
        << QStringList{QStringLiteral("修改基本信息"), QStringLiteral("修改密码"), QStringLiteral("修改年级"),
                       QStringLiteral("练习设置"), QStringLiteral("功能介绍"), QStringLiteral("退出当前账号")};
}

void TestMineSettings::rows()
{
    QFETCH(int, loginType);
    QFETCH(int, systemType);
    QFETCH(int, canChange);
    QFETCH(QStringList, texts);
    // Set before openMenu(), because the list of rows depends on all three.
    Var_Basic::Login_Type = loginType;
    Var_Basic::System_Type = systemType;
    Var_Basic::User_Name_CanChange = canChange;
    // A window short enough that eight rows scroll and five do not.
    Var_Basic::Screen_Show_Height = 700;
    QVERIFY(openMenu());
    QCOMPARE(m_view->arr_Row_Text, texts);
    QCOMPARE(m_view->int_Row_Num, texts.size());
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("设置"));
    for (int i = 0; i < texts.size(); ++i) {
        MovieClip *row = m_view->arr_Movie.value(i);
        QVERIFY(row);
        // The first row lies at 40 and each next one 100 lower, so the third is at 240.
        QCOMPARE(row->y(), 40.0 + 100.0 * i);
        QCOMPARE(row->child<TextField>(QStringLiteral("txt_Name"))->text(), texts.at(i));
    }
    // 100 for each row and 70 more: eight rows make 870, five make 570.
    const double listHeight = 100.0 * texts.size() + 70;
    QCOMPARE(Face_M_Set::FunListHeight(int(texts.size())), listHeight);
    // The list shows only below the window's top edge, so that part is taken off the 700.
    const double windowHeight = 700 - m_view->window()->y();
    QVERIFY(m_view->move_Detail);
    // The range is zero or negative, since the list moves up. Eight rows give the window's height
    // minus 870; five fit, so their range is 0 and not a positive number.
    QCOMPARE(m_view->move_Detail->num_Move_Range, listHeight > windowHeight ? windowHeight - listHeight : 0.0);

    // Pressed, the row shows frame 2 and its text still.
    MovieClip *row = m_view->arr_Movie.value(0);
    const QPointF at = row->localToStage(row->bounds().center());
    // Only pressed, not tapped, so the pressed frame can be looked at before the release.
    m_stage->pointerDown(at);
    QCOMPARE(row->currentFrame(), 2);
    QCOMPARE(row->child<TextField>(QStringLiteral("txt_Name"))->text(), texts.first());
    // The release is 400 lower, well away from the row, so the row has to leave its pressed frame
    // without a release on it.
    m_stage->pointerUp(at + QPointF(0, 400));
    QCOMPARE(row->currentFrame(), 1);
}

void TestMineSettings::rowEvents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("screen");
    // The second column is the class name of the expected screen, compared as text through its
    // meta-object.
    QTest::newRow("profile") << QStringLiteral("修改基本信息") << QStringLiteral("Face_M_SetInformation");
    QTest::newRow("password") << QStringLiteral("修改密码") << QStringLiteral("Face_M_SetPassword");
    QTest::newRow("grade") << QStringLiteral("修改年级") << QStringLiteral("Face_M_SetStudyGrade");
    QTest::newRow("questions per run") << QStringLiteral("练习设置") << QStringLiteral("Face_M_SetExamDoNum");
    QTest::newRow("user name") << QStringLiteral("修改用户名") << QStringLiteral("Face_M_ChangeUserName");
}

// Each row replaces the menu with its own screen.
void TestMineSettings::rowEvents()
{
    QFETCH(QString, text);
    QFETCH(QString, screen);
    // Without this the "user name" case would find no row to tap.
    Var_Basic::User_Name_CanChange = 1;
    QVERIFY(openMenu());
    tapRow(text);
    // The new screen may take some turns of the event loop to come. While none is shown the name
    // is empty, so the comparison just tries again.
    QTRY_COMPARE(QString::fromLatin1(Show_Face::sprite_Show ? Show_Face::sprite_Show->metaObject()->className() : ""),
                 screen);
    // The old menu may still be waiting for its deferred deletion; only after this can m_view tell
    // whether it was really deleted.
    TestSupport::flushDeletes();
    QVERIFY(!m_view);
}

void TestMineSettings::version_data()
{
    QTest::addColumn<QString>("newest");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("opens");
    // The labels differ on purpose: the single button has no spaces, while the pair has two
    // between the characters.
    const QStringList one{QStringLiteral("确定")};
    const QStringList two{QStringLiteral("确  定"), QStringLiteral("取  消")};
    const QString https = QStringLiteral("https://example.org/q.apk");
    QTest::newRow("equal") << QStringLiteral("3V1.0.3") << https
                           << QStringLiteral("当前版本：1.0.3最新版本：1.0.3\n已经是最新版本") << one << false;
    // Split at each "V" this is 4, 1.0.4 and the notes. 4 is above 3, so an update is offered, and
    // the notes stay out of the text.
    QTest::newRow("newer, notes after a second V")
        << QStringLiteral("4V1.0.4Vnotes") << https << QStringLiteral("当前版本：1.0.3最新版本：1.0.4\n是否更新版本?")
        << two << true;
    // The numbers must be compared as numbers: as text "12" would sort before "3" and no update
    // would be offered. Plain http is accepted as well.
    QTest::newRow("newer, http") << QStringLiteral("12V1.1.0") << QStringLiteral("http://example.org/q.apk")
                                 << QStringLiteral("当前版本：1.0.3最新版本：1.1.0\n是否更新版本?") << two << true;
    // 2 is below 3, and the dialog calls the installed version the newest while still showing
    // 1.0.2.
    QTest::newRow("older") << QStringLiteral("2V1.0.2") << https
                           << QStringLiteral("当前版本：1.0.3最新版本：1.0.2\n已经是最新版本") << one << false;
    // With nothing to compare, the dialog says so and names neither version.
    QTest::newRow("newest empty") << QString() << https << QStringLiteral("暂时无法获取最新版本") << one << false;
    // The address plays no part in the dialog, which still offers the update; it counts only on
    // confirming, when nothing is opened.
    QTest::newRow("address not http(s)") << QStringLiteral("4V1.0.4") << QStringLiteral("file:///etc/passwd")
                                         << QStringLiteral("当前版本：1.0.3最新版本：1.0.4\n是否更新版本?") << two
                                         << false;
    // The right scheme is not enough: three slashes leave the host empty, and nothing is opened.
    QTest::newRow("address without a host") << QStringLiteral("4V1.0.4") << QStringLiteral("https:///q.apk")
                                            << QStringLiteral("当前版本：1.0.3最新版本：1.0.4\n是否更新版本?") << two
                                            << false;
    QTest::newRow("address empty") << QStringLiteral("4V1.0.4") << QString()
                                   << QStringLiteral("当前版本：1.0.3最新版本：1.0.4\n是否更新版本?") << two << false;
}

void TestMineSettings::version()
{
    QFETCH(QString, newest);
    QFETCH(QString, address);
    QFETCH(QString, tips);
    QFETCH(QStringList, buttons);
    QFETCH(bool, opens);
    Var_Basic::Version_Net = newest;
    Var_Basic::Version_Net_Address = address;
    QVERIFY(openMenu());
    tapRow(QStringLiteral("版本更新"));
    QVERIFY(m_view->sprite_Version_Tips);
    QCOMPARE(m_view->sprite_Version_Tips->str_Tips, tips);
    QCOMPARE(m_view->sprite_Version_Tips->arr_Btn_Name, buttons);

    // The back key closes only the dialog; the next one leaves the menu.
    m_key->press();
    QVERIFY(!m_view->sprite_Version_Tips);
    QVERIFY(m_events.isEmpty());

    // Cancelling the update changes nothing.
    if (buttons.size() == 2) {
        // The dialog was closed by the back key, so it is opened afresh for the cancel button.
        tapRow(QStringLiteral("版本更新"));
        pressTipsButton(m_view->sprite_Version_Tips, 1);
        QVERIFY(!m_view->sprite_Version_Tips);
        QVERIFY(m_browser->opened().isEmpty());
    }
    tapRow(QStringLiteral("版本更新"));
    pressTipsButton(m_view->sprite_Version_Tips, 0);
    QVERIFY(!m_view->sprite_Version_Tips);
    // Compares the whole list, so the address was opened exactly once and neither the back key nor
    // the cancel added to it.
    QCOMPARE(m_browser->opened(), opens ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    // Confirming leaves the menu on the stage, whether or not something was opened.
    QVERIFY(m_view->screen());
    // With nothing over the menu the back key goes back to a new dashboard.
    m_key->press();
    QVERIFY(shown<Face_M_Detail>());
}

void TestMineSettings::introductionTakesTheBackKey()
{
    QVERIFY(openMenu());
    tapRow(QStringLiteral("功能介绍"));
    QVERIFY(m_view->sprite_Introduction);
    // Opened from this menu the introduction has the enter type 2 and no sprite_Start.
    QCOMPARE(m_view->sprite_Introduction->int_Enter_Type, 2);
    QVERIFY(!m_view->sprite_Introduction->sprite_Start);
    m_key->press();
    // The first press closes the introduction and is used up by that; the menu beneath must not
    // act on it too.
    QVERIFY(!m_view->sprite_Introduction);
    QVERIFY(m_events.isEmpty());
    // The controller goes back to a new dashboard.
    m_key->press();
    QVERIFY(shown<Face_M_Detail>());
}

void TestMineSettings::signOut_data()
{
    QTest::addColumn<int>("loginType");
    QTest::newRow("generated account, default password") << 1;
    QTest::newRow("QQ") << 2;
    QTest::newRow("Weibo") << 3;
}

void TestMineSettings::signOut()
{
    QFETCH(int, loginType);
    // This test writes to a real keyring, so it runs only where the script has provided one.
    if (!qEnvironmentVariableIsSet("QUELVA_IN_KEYRING"))
        QSKIP("not inside scripts/with-keyring.sh");
    // A service of its own per run: nothing left from an earlier run counts.
    auto *store = new KeychainProtectedStore(
        QStringLiteral("quelva-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces), this);
    ProtectedStore::setInstance(store);
    // Runs on every way out, also when a failed check returns early. The instance is reset before
    // the store is deleted, so no later test reaches a dead one.
    const auto restore = qScopeGuard([store] {
        ProtectedStore::setInstance(nullptr);
        store->deleteLater();
    });

    const QString guest = Settings::current().guestPassword;
    QVERIFY(!guest.isEmpty());
    Var_Basic::Login_Type = loginType;
    Var_Basic::User_Name_CanChange = 1;
    // The characters special to XML show whether the name is escaped in the saved file.
    Var_Basic::User_Name = QStringLiteral("u&<x>");
    // The guest password together with a changeable name is what makes the panel fill in the
    // password by itself.
    Var_Basic::User_Password = guest;
    Var_Basic::User_Lister_Num = 2;
    // The 1 on the second account is what the sign-out has to turn into 0.
    Var_Basic::User_Lister_Type = {0, 1};
    Var_Basic::User_Lister_Name = {QStringLiteral("older"), QStringLiteral("u&<x>")};
    Var_Basic::User_Lister_Password = {QStringLiteral("p0"), guest};
    Local_Save_UserLister();
    // Makes sure the password was stored to begin with; otherwise the same check at the end would
    // say nothing about the sign-out.
    QCOMPARE(storedSecret(Local_Get_UserLister::passwordKey(QStringLiteral("u&<x>"))), guest);

    QVERIFY(openMenu());
    tapRow(QStringLiteral("退出当前账号"));
    QVERIFY(m_view->sprite_ExitTips);
    // The three lines together show that exactly one body is visible, the one for the login type.
    QCOMPARE(exitPart(AccountBody)->isVisible(), loginType == 1);
    QCOMPARE(exitPart(QStringLiteral("mc_Panel.mc_QQ"))->isVisible(), loginType == 2);
    QCOMPARE(exitPart(QStringLiteral("mc_Panel.mc_Weibo"))->isVisible(), loginType == 3);
    if (loginType == 1) {
        // Frame 2 goes with a password already filled in, frame 1 with one that has to be typed,
        // as exitChecks() sees.
        QCOMPARE(qobject_cast<MovieClip *>(exitPart(AccountBody + QStringLiteral(".mc_Hint")))->currentFrame(), 2);
        QCOMPARE(exitField(QStringLiteral("txt_UserName"))->text(), QStringLiteral("u&<x>"));
        QVERIFY(exitField(QStringLiteral("txt_UserName"))->isReadOnly());
        TextField *password = exitField(QStringLiteral("txt_Password"));
        QCOMPARE(password->text(), guest);
        QVERIFY(password->isPassword());
        QVERIFY(password->isReadOnly());
    }
    // Confirmed without typing.
    tap(exitPart(QStringLiteral("mc_Panel.btn_Yes")));
    // The full list is compared: one sign-out event, and no other row's.
    QCOMPARE(m_events, QStringList{FaceEvent::FunCancellation});
    QCOMPARE(Var_Basic::Login_Type, 0);
    QCOMPARE(Var_Basic::User_Lister_Type, (QList<int>{0, 0}));
    QTRY_VERIFY2_WITH_TIMEOUT(shown<Face_Start>(), Show_Face::sprite_Show ? Show_Face::sprite_Show->metaObject()->className() : "none", WaitMs);
    // Nobody is signed in automatically.
    QVERIFY(waitIdle());
    // Looked at again once everything is idle, since an automatic sign-in would only have moved on
    // by then.
    QVERIFY(shown<Face_Start>());
    // Neither the sign-in by password nor the one by open id was requested.
    QCOMPARE(m_service->requests(QStringLiteral("user.PCLogin")).size(), 0);
    QCOMPARE(m_service->requests(QStringLiteral("user.CG_Openidck")).size(), 0);

    QFile file(m_dir->filePath(QStringLiteral("UserLister.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    QVERIFY2(xml.contains(QStringLiteral("<logintype>0</logintype>")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("<num>2</num>")), qPrintable(xml));
    // The whole element is matched, so it holds a type and a name and no password; the passwords
    // are looked up in the protected store below.
    QVERIFY2(xml.contains(QStringLiteral("<user><type>0</type><name>older</name></user>")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("<user><type>0</type><name>u&amp;&lt;x&gt;</name></user>")), qPrintable(xml));
    // The two matches above would not notice a further entry still marked 1.
    QVERIFY(!xml.contains(QStringLiteral("<type>1</type>")));
    // Both passwords outlive the sign-out, that of the account just left and that of the other.
    QCOMPARE(storedSecret(Local_Get_UserLister::passwordKey(QStringLiteral("older"))), QStringLiteral("p0"));
    QCOMPARE(storedSecret(Local_Get_UserLister::passwordKey(QStringLiteral("u&<x>"))), guest);
}

void TestMineSettings::exitChecks_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("canChange");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tips");
    QTest::newRow("nothing typed") << QStringLiteral("pupil") << QStringLiteral("s3cret") << 0 << QString()
                                   << QStringLiteral("密码不能为空");
    // One character short of "s3cret", so a comparison that accepts a matching beginning would be
    // caught.
    QTest::newRow("wrong password") << QStringLiteral("pupil") << QStringLiteral("s3cret") << 0
                                    << QStringLiteral("s3cre") << QStringLiteral("密码不正确");
    // The name is still changeable but the password is not the guest one, so nothing is filled in
    // and the typed text is checked as usual.
    QTest::newRow("generated account, password changed")
        << QStringLiteral("g1") << QStringLiteral("changed") << 1 << QStringLiteral("570839x")
        << QStringLiteral("密码不正确");
    // The password is right here, so the message can only come from the missing name.
    QTest::newRow("no user name") << QString() << QStringLiteral("s3cret") << 0 << QStringLiteral("s3cret")
                                  << QStringLiteral("账号不能为空");
    // An empty message stands for success: the sign-out goes through.
    QTest::newRow("right password") << QStringLiteral("pupil") << QStringLiteral("s&<>") << 0
                                    << QStringLiteral("s&<>") << QString();
}

void TestMineSettings::exitChecks()
{
    QFETCH(QString, userName);
    QFETCH(QString, password);
    QFETCH(int, canChange);
    QFETCH(QString, typed);
    QFETCH(QString, tips);
    Var_Basic::User_Name = userName;
    Var_Basic::User_Password = password;
    Var_Basic::User_Name_CanChange = canChange;
    QVERIFY(openMenu());
    tapRow(QStringLiteral("退出当前账号"));
    QCOMPARE(qobject_cast<MovieClip *>(exitPart(AccountBody + QStringLiteral(".mc_Hint")))->currentFrame(), 1);
    TextField *field = exitField(QStringLiteral("txt_Password"));
    QVERIFY(field);
    QVERIFY(field->isPassword());
    QVERIFY(!field->isReadOnly());
    // The password is not filled in for these accounts; the user has to know it.
    QCOMPARE(field->text(), QString());
    TestSupport::typeText(field, typed);
    // Shows that the field took every character, so a refusal comes from the check and not from
    // lost typing.
    QCOMPARE(field->text(), typed);
    tap(exitPart(QStringLiteral("mc_Panel.btn_Yes")));
    if (tips.isEmpty()) {
        QVERIFY(!m_view->sprite_ExitTips);
        QCOMPARE(m_events, QStringList{FaceEvent::FunCancellation});
        // The panel is gone after a successful sign-out, and the checks below read its fields.
        return;
    }
    // A refusal keeps the panel open with its message, sends no event and leaves the login as it
    // was.
    QVERIFY(m_view->sprite_ExitTips);
    QCOMPARE(exitField(QStringLiteral("txt_Tips"))->text(), tips);
    QVERIFY(m_events.isEmpty());
    QCOMPARE(Var_Basic::Login_Type, 1);
}

void TestMineSettings::exitCancelled()
{
    QVERIFY(openMenu());
    tapRow(QStringLiteral("退出当前账号"));
    tap(exitPart(QStringLiteral("mc_Panel.btn_No")));
    QVERIFY(!m_view->sprite_ExitTips);
    // Opened a second time to try the other way out, the back key, which must have the same effect
    // as the button.
    tapRow(QStringLiteral("退出当前账号"));
    m_key->press();
    QVERIFY(!m_view->sprite_ExitTips);
    QVERIFY(m_events.isEmpty());
    QCOMPARE(Var_Basic::Login_Type, 1);
    // With nothing over the menu the back key goes back to a new dashboard.
    m_key->press();
    QVERIFY(shown<Face_M_Detail>());
}

// Makes the program's main(). The class is declared in a .cpp, so the moc file has to be included
// after it.
QUELVA_TEST_MAIN(TestMineSettings)
#include "tst_mine_settings.moc"
