// The password change against the stand-in service: the old password checked
// on the screen before anything is sent, the button's order of checks, the
// repeat's comparison, the request on the wire, and the accounts file and
// protected store after a change; a failed change keeps everything.
#include "Mine/Face/Face_M_Set.h"
#include "Mine/Face/Face_M_SetPassword.h"
#include "Mine/Show/Show_M_SetPassword.h"
#include "Platform/MovieClip.h"
#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "Varnek_Phone.h"
#include "Face_Public.h"
#include "standin/StandInService.h"
#include "support/ShellFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

// Handed to the fixture as its timeout. failure() waits five times as long, 3000 ms, so that a
// timed-out exchange can still report its failure in time.
constexpr int TimeoutMs = 600;
// Passed as the last argument of tap() to click with the mouse instead of touching. The difference
// matters for the focus, see repeatReadAtClick().
constexpr int Mouse = 0;
const QString Change = QStringLiteral("user.PCUpdPsd");
const QString OldRow = QStringLiteral("mc_Password_Old");
const QString NewRow = QStringLiteral("mc_Password_New");
const QString AgainRow = QStringLiteral("mc_Password_Again");
// Holds & and < on purpose, so each case that uses it also shows whether the password survives the
// XML of the request.
const QString Current = QStringLiteral("old&<pw");

using Fields = QList<QPair<QString, QString>>;

} // namespace

// Cases run in the started shell rather than on a bare stage, because a change reaches beyond the
// screen: to the globals, the accounts file, the protected store and the screen that follows.
// open() starts the shell and signs in, fill() enters a row and leaves it so that its mark is
// judged, and a tap on movie_ChangeBtn runs the button's checks and, if they pass, sends the
// change.
class TestMinePassword : public QObject, private ShellFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showing();
    void rowMarks_data();
    void rowMarks();
    void buttonChecks_data();
    void buttonChecks();
    void changedNewPasswordUnacceptsRepeat();
    void repeatReadAtClick();
    void changed_data();
    void changed();
    void failure_data();
    void failure();

private:
    Face_M_SetPassword *open();
    void fill(const QString &row, const QString &text);
    void leave();
    TextField *field(const QString &row) const { return m_view->rowField(row); }
    QString tips(const QString &row) const { return m_view->rowTips(row)->text(); }
    MovieClip *status(const QString &row) const { return m_view->rowStatus(row); }
    void pressTipsButton(Face_Tips *dialog);

    // Both are QPointers because the successful change replaces the screen. Either object may be
    // gone while a case still looks at it.
    QPointer<Show_M_SetPassword> m_controller;
    QPointer<Face_M_SetPassword> m_view;
};

void TestMinePassword::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Keyboard);
}

void TestMinePassword::init()
{
    TestSupport::failOnMissingParts();
    QVERIFY(setUp(TimeoutMs));
    // Scripted before any case calls open(), so a version request made while the shell starts
    // finds its reply.
    m_service->script(QStringLiteral("user.GetVersionSS"), StandInReply::success(QStringLiteral("<version>1V0</version>")));
    forgetAccounts();
}

void TestMinePassword::cleanup()
{
    tearDown();
}

// Signed in as "pupil" beside a second remembered account, then the screen.
Face_M_SetPassword *TestMinePassword::open()
{
    place();
    // QVERIFY cannot be used here, since it returns without a value and this function returns a
    // pointer. A failed start is reported as nullptr instead, and the callers verify the result.
    if (!waitForStart() || !activate())
        return nullptr;
    // Lets the exchanges of the start finish before the account globals are written by hand below.
    waitIdle();
    Var_Basic::Login_Type = 1;
    // The three lists run in parallel: index 1 is "pupil", with type 1 and the current password.
    // Login_Type, User_Name and User_Password have to agree with that entry, because changed()
    // expects the new password in both places.
    Var_Basic::User_Lister_Num = 2;
    Var_Basic::User_Lister_Type = {0, 1};
    Var_Basic::User_Lister_Name = {QStringLiteral("other"), QStringLiteral("pupil")};
    Var_Basic::User_Lister_Password = {QStringLiteral("o1"), Current};
    Var_Basic::User_Session = QStringLiteral("ss-5");
    Var_Basic::User_Name = QStringLiteral("pupil");
    Var_Basic::User_Password = Current;
    m_controller = new Show_M_SetPassword(Show_Face::fun_Show_Remove, m_phone->sprite_Public);
    m_view = m_controller->sprite_SetPassword;
    return m_view;
}

// A touch on the screen's background takes the focus from any field.
void TestMinePassword::leave()
{
    tap(m_view->part(QStringLiteral("mc_Back_Second")), QPointF(320, 740));
}

// Types into a row and then takes the focus away, which is when the row is judged. The wait makes
// sure the focus has really gone before a caller reads the mark. A failed wait ends only this
// helper; the caller goes on, though the case counts as failed.
void TestMinePassword::fill(const QString &row, const QString &text)
{
    retype(field(row), text);
    leave();
    QTRY_VERIFY(!field(row)->hasFocus());
}

void TestMinePassword::pressTipsButton(Face_Tips *dialog)
{
    QVERIFY(dialog);
    // mc_Choose0 is the first button of the dialog, and the only one in the success dialog that
    // changed() checks.
    tap(dialog->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
}

void TestMinePassword::showing()
{
    QVERIFY(open());
    QCOMPARE(Show_Face::sprite_Show.data(), m_view.data());
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("设置"));
    QCOMPARE(m_view->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_view->movie_ChangeBtn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("修  改"));
    // The prompts and the rows below are matched by index, so the two lists have to keep the same
    // order.
    const QStringList prompts = {QStringLiteral("请输入原密码"), QStringLiteral("请设置新密码"),
                                 QStringLiteral("请校对新密码")};
    const QStringList rows = {OldRow, NewRow, AgainRow};
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(field(rows[i])->text(), QString());
        QCOMPARE(tips(rows[i]), prompts[i]);
        QVERIFY(!status(rows[i])->isVisible());
        // Read from the Qt editor behind the field, as this mode is what hides the typed
        // characters.
        QCOMPARE(qobject_cast<QLineEdit *>(field(rows[i])->editor())->echoMode(), QLineEdit::Password);
    }
    QCOMPARE(m_view->tipsField()->text(), QString());
}

void TestMinePassword::rowMarks_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("rowTips");
    QTest::newRow("old right") << OldRow << Current << true << 1 << QString();
    // Differs from the right password only in its last character and has the same length, so a
    // comparison of a prefix or of the length would not pass.
    QTest::newRow("old wrong") << OldRow << QStringLiteral("old&<pX") << true << 2 << QString();
    QTest::newRow("old empty") << OldRow << QString() << false << 0 << QStringLiteral("请输入原密码");
    QTest::newRow("new empty") << NewRow << QString() << false << 0 << QStringLiteral("请设置新密码");
    // The repeat is compared with a new password that is still empty, so any text in it counts as
    // different and gets frame 2.
    QTest::newRow("repeat without a new one") << AgainRow << QStringLiteral("x") << true << 2 << QString();
    QTest::newRow("repeat empty") << AgainRow << QString() << false << 0 << QStringLiteral("请校对新密码");
}

void TestMinePassword::rowMarks()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QFETCH(int, frame);
    QFETCH(QString, rowTips);
    QVERIFY(open());
    focus(field(row));
    // Taking the focus clears the prompt. With an empty text it has to come back on leaving, which
    // the last comparison checks.
    QCOMPARE(tips(row), QString());
    TestSupport::typeText(field(row), text);
    leave();
    QTRY_VERIFY(!field(row)->hasFocus());
    QCOMPARE(status(row)->isVisible(), shown);
    // The frame counts only while the mark is visible. The 0 in the rows with a hidden mark is a
    // filler and is not compared.
    if (shown)
        QCOMPARE(status(row)->currentFrame(), frame);
    QCOMPARE(tips(row), rowTips);
}

void TestMinePassword::buttonChecks_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("screenTips");
    // All three rows are empty here, and the complaint is about the old password. This fixes the
    // order: old password, new one, repeat, then the comparison of the two.
    QTest::newRow("untouched") << QString() << QString() << QString() << QStringLiteral("原密码错误");
    // The new password and its repeat agree, so only the old one can stop this change.
    QTest::newRow("wrong old") << QStringLiteral("nope") << QStringLiteral("n1") << QStringLiteral("n1")
                               << QStringLiteral("原密码错误");
    QTest::newRow("no new") << Current << QString() << QString() << QStringLiteral("新密码不能为空");
    QTest::newRow("no repeat") << Current << QStringLiteral("n1") << QString() << QStringLiteral("核对密码不能为空");
    // Equal in length and different only at the end, so the whole text has to be compared.
    QTest::newRow("repeat differs in its last character")
        << Current << QStringLiteral("new&1") << QStringLiteral("new&2") << QStringLiteral("两次密码输入不一致");
}

void TestMinePassword::buttonChecks()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, again);
    QFETCH(QString, screenTips);
    QVERIFY(open());
    // An empty column means that the row is not touched at all, not that an empty text is typed
    // into it.
    if (!oldPassword.isEmpty())
        fill(OldRow, oldPassword);
    if (!newPassword.isEmpty())
        fill(NewRow, newPassword);
    if (!again.isEmpty()) {
        fill(AgainRow, again);
        // The mark beside the repeat already tells the result before the button is tapped: frame 1
        // for equal, frame 2 for different.
        QCOMPARE(status(AgainRow)->currentFrame(), again == newPassword ? 1 : 2);
    }
    tap(m_view->movie_ChangeBtn);
    QCOMPARE(m_view->tipsField()->text(), screenTips);
    QVERIFY(!Show_Loading::isShown());
    // A request started by mistake gets the time to arrive before the list is checked for being
    // empty.
    waitIdle();
    QVERIFY(m_service->requests(Change).isEmpty());
}

// The repeat is accepted against "abc", and then only the new password changes to "abd". The
// acceptance has to be withdrawn without the repeat being touched: its flag drops, its mark goes
// from frame 1 to 2, and the button refuses. An old acceptance kept here would let an unconfirmed
// password through.
void TestMinePassword::changedNewPasswordUnacceptsRepeat()
{
    QVERIFY(open());
    fill(OldRow, Current);
    fill(NewRow, QStringLiteral("abc"));
    fill(AgainRow, QStringLiteral("abc"));
    QVERIFY(m_view->boo_Password_Again);
    QCOMPARE(status(AgainRow)->currentFrame(), 1);
    fill(NewRow, QStringLiteral("abd"));
    QVERIFY(!m_view->boo_Password_Again);
    QCOMPARE(status(AgainRow)->currentFrame(), 2);
    tap(m_view->movie_ChangeBtn);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("两次密码输入不一致"));
}

void TestMinePassword::repeatReadAtClick()
{
    QVERIFY(open());
    // Keeps the change in progress for good, so the progress line can be read without a reply
    // replacing it.
    m_service->script(Change, StandInReply::neverAnswer());
    fill(OldRow, Current);
    fill(NewRow, QStringLiteral("n1"));
    tap(field(AgainRow));
    QTRY_VERIFY(field(AgainRow)->hasFocus());
    // Typed without leave(), so the repeat has not been judged when the button is clicked. The
    // other rows went through fill() and are already accepted.
    TestSupport::typeText(field(AgainRow), QStringLiteral("n1"));
    // A mouse click leaves the focus where it is: only the tap reads the field.
    tap(m_view->movie_ChangeBtn, Mouse);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("修改密码中..."));
    QTRY_COMPARE(m_service->requests(Change).size(), 1);
    // Index 2 is the new password, after the session and the old one; changed() checks the same
    // order in full.
    QCOMPARE(m_service->requests(Change).first().fields.value(2).second, QStringLiteral("n1"));
}

void TestMinePassword::changed_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("escaped");
    // On the wire & becomes &amp; and < becomes &lt;, while the emoji is sent as it is.
    QTest::newRow("escaped characters") << QStringLiteral("n&<😀") << QStringLiteral("<password_new>n&amp;&lt;😀</password_new>");
    // A new password equal to the old one is not refused: it is sent and confirmed like any other.
    QTest::newRow("the same as the old one") << Current << QStringLiteral("<password_new>old&amp;&lt;pw</password_new>");
}

void TestMinePassword::changed()
{
    QFETCH(QString, newPassword);
    QFETCH(QString, escaped);
    QVERIFY(open());
    // Writes the accounts once with the old password, so the store holds a known value before the
    // change. The new value found there later must then come from the change itself.
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("pupil"))), Current);
    m_service->script(Change, StandInReply::success());
    fill(OldRow, Current);
    fill(NewRow, newPassword);
    fill(AgainRow, newPassword);
    tap(m_view->movie_ChangeBtn);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("修改密码中..."));
    QCOMPARE(Show_Loading::caption(), QStringLiteral("修改密码..."));
    QTRY_VERIFY(m_view->sprite_Tips);
    QVERIFY(!Show_Loading::isShown());

    QCOMPARE(m_service->requests(Change).size(), 1);
    // The recorded fields are compared with the plain texts, after unescaping. The raw XML is
    // checked separately below for the escaped form, because the fields alone do not show how the
    // text was sent.
    QCOMPARE(m_service->requests(Change).first().fields,
             (Fields{{QStringLiteral("uid"), QStringLiteral("ss-5")},
                     {QStringLiteral("password_old"), Current},
                     {QStringLiteral("password_new"), newPassword}}));
    QVERIFY(m_service->requests(Change).first().rawXml.contains(escaped));
    QCOMPARE(Var_Basic::User_Password, newPassword);
    QCOMPARE(Var_Basic::Login_Type, 1);
    // Names and types have to stay as they were and in the same order; only the password at index
    // 1 may change. The other account keeps "o1" here and in the store.
    QCOMPARE(Var_Basic::User_Lister_Name, (QStringList{QStringLiteral("other"), QStringLiteral("pupil")}));
    QCOMPARE(Var_Basic::User_Lister_Type, (QList<int>{0, 1}));
    QCOMPARE(Var_Basic::User_Lister_Password, (QStringList{QStringLiteral("o1"), newPassword}));
    // Waited for rather than compared at once, so a write that completes a little later is still
    // accepted.
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("pupil"))), newPassword);
    QCOMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("other"))), QStringLiteral("o1"));
    QFile file(storageFile(QStringLiteral("UserLister.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    // The entry in the file carries a type and a name but no password, which lives in the
    // protected store alone.
    QVERIFY(xml.contains(QStringLiteral("<user><type>1</type><name>pupil</name></user>")));
    // Searched for in escaped form, since a password with & or < would appear that way in XML. The
    // plain text would not be found even if it had been written.
    QVERIFY(!xml.contains(newPassword.toHtmlEscaped()));

    QCOMPARE(m_view->sprite_Tips->str_Tips, QStringLiteral("修改成功"));
    QCOMPARE(m_view->sprite_Tips->arr_Btn_Name, QStringList{QStringLiteral("确  定")});
    // Its one button leads back to the menu.
    pressTipsButton(m_view->sprite_Tips);
    QVERIFY(qobject_cast<Face_M_Set *>(Show_Face::sprite_Show.data()));
    // Accepts both outcomes: the old screen is already destroyed, or it still exists without its
    // dialog.
    QVERIFY(!m_view || !m_view->sprite_Tips);

    // A second change on a new screen needs the new password as the old one.
    QPointer<Show_M_SetPassword> first = m_controller;
    m_controller = new Show_M_SetPassword([first] { if (first) first->FunRemove(); }, m_phone->sprite_Public);
    m_view = m_controller->sprite_SetPassword;
    fill(OldRow, Current);
    // In the row where the password stays the same, the old text is still right and gets frame 1.
    // In the other row it has become wrong and gets frame 2.
    QCOMPARE(status(OldRow)->currentFrame(), newPassword == Current ? 1 : 2);
    fill(OldRow, newPassword);
    QCOMPARE(status(OldRow)->currentFrame(), 1);
}

void TestMinePassword::failure_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("noServer");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("原密码不对")) << false;
    QTest::newRow("unreadable") << StandInReply::garbage() << false;
    // The reply is only a placeholder in this row; the service is taken away before the change is
    // sent.
    QTest::newRow("no server") << StandInReply() << true;
}

void TestMinePassword::failure()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, noServer);
    QVERIFY(open());
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("pupil"))), Current);
    // The bytes of the accounts file before the attempt. Comparing them afterwards catches any
    // rewrite that alters the content, not just a changed password.
    const QByteArray accounts = readAccounts();
    m_service->script(Change, reply);
    fill(OldRow, Current);
    fill(NewRow, QStringLiteral("n1"));
    fill(AgainRow, QStringLiteral("n1"));
    // Done after the three rows are filled and just before the tap, so only the change itself
    // meets the absent service.
    if (noServer)
        m_service.reset();
    tap(m_view->movie_ChangeBtn);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), TimeoutMs * 5);
    // The failure stands in the tips of the old password's row, not in the screen's own line, and
    // no dialog opens.
    QCOMPARE(tips(OldRow), QStringLiteral("修改密码失败"));
    // The progress line does not stand beside the failure.
    QCOMPARE(m_view->tipsField()->text(), QString());
    QVERIFY(!m_view->sprite_Tips);
    // Nothing may be stored ahead of the answer: the global, the list, the file and the store all
    // still hold the old password.
    QCOMPARE(Var_Basic::User_Password, Current);
    QCOMPARE(Var_Basic::User_Lister_Password, (QStringList{QStringLiteral("o1"), Current}));
    QCOMPARE(readAccounts(), accounts);
    QCOMPARE(m_store->value(Local_Get_UserLister::passwordKey(QStringLiteral("pupil"))), Current);
    // The inputs stay: the button tries again.
    QVERIFY(m_view->boo_Password_Old && m_view->boo_Password_New && m_view->boo_Password_Again);
}

// As the test class is defined in this file, its moc output is included after the macro.
QUELVA_TEST_MAIN(TestMinePassword)
#include "tst_mine_password.moc"
