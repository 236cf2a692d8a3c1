// The registration screen and its controller against the stand-in service:
// the name's length rule and its check with the service, the register
// button's order of checks, the passwords, the registration itself with the
// accounts file and the first-login form, and leaving for a new start.
#include "Platform/BackKey.h"
#include "Platform/Keyboard.h"
#include "Platform/MovieClip.h"
#include "Platform/ProtectedStore.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/Face_Introduction.h"
#include "Public/Face/Face_Register.h"
#include "Public/Face/Face_Start.h"
#include "Public/Face/Face_Top.h"
#include "Public/Local/Local_Get_UserLister.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Show/Show_Register.h"
#include "Public/Var/Var_Basic.h"
#include "Varnek_Phone.h"
#include "Face_Public.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/AccountForm.h"
#include "support/SceneDump.h"
#include "support/ShellFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

using namespace AccountForm;

// Handed to setUp in init as the fixture's time limit. The tests derive their own times from it:
// nameCheck waits up to 5 * 600 = 3000 ms for an answer, and staleAnswerIgnored delays a reply by
// 600 / 2 = 300 ms so that it still comes in time.
constexpr int TimeoutMs = 600;
// The pointer number decides what happens to the focus. A touch takes it from the input field,
// which confirms the text there, while a mouse click leaves it alone, so a test can tap the button
// with a field still being edited.
constexpr int Touch = 1;
constexpr int Mouse = 0;
const QString Register = QStringLiteral("user.PCReg");

using Fields = QList<QPair<QString, QString>>;

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init and cleanup around
// every data row. A slot ending in _data fills the table for the test of the same name. The tests
// share the screen and controller pointers that open() sets, so a test has to call open() before
// it uses the row helpers.
class TestRegister : public QObject, private ShellFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showing();
    void scene();
    void rowTips_data();
    void rowTips();
    void nameLimit_data();
    void nameLimit();
    void nameCheck_data();
    void nameCheck();
    void recheckAfterNoConnection();
    void staleAnswerIgnored();
    void registerChecks_data();
    void registerChecks();
    void passwordsReadAtTap_data();
    void passwordsReadAtTap();
    void failureKeepsInputs();
    void registered_data();
    void registered();
    void leaving_data();
    void leaving();

private:
    // The defaults are the Android build on a 360 x 640 device; only registered() asks for others.
    Face_Register *open(int systemType = 1, QSize device = QSize(360, 640));
    void leave();
    void fillName(const QString &name, const StandInReply &reply);
    // Both row helpers go through m_view without a null check, so they are valid only while the
    // registration screen exists.
    QString tips(const QString &row) const { return m_view->rowTips(row)->text(); }
    MovieClip *status(const QString &row) const { return m_view->rowStatus(row); }

    // Guarded pointers, because the screen and its controller are deleted by the program and not
    // by the test. registered() and leaving() rely on them turning null to prove that deletion.
    QPointer<Show_Register> m_controller;
    QPointer<Face_Register> m_view;
    // Set once in initTestCase and shared by all tests. The calls recorded by the keyboard device
    // are what showing() reads to learn which field it was raised for.
    TestBackKey *m_key = nullptr;
    TestKeyboard *m_keyboard = nullptr;
};

void TestRegister::initTestCase()
{
    using TestSupport::Device;
    const TestSupport::TestDevices devices =
        TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Keyboard);
    m_key = devices.backKey;
    m_keyboard = devices.keyboard;
}

// If a QVERIFY fails in here, Qt Test does not run the test body, so no test works with a
// half-built fixture.
void TestRegister::init()
{
    TestSupport::failOnMissingParts();
    // This must come before the script call below. The "no server" row of nameCheck drops
    // m_service altogether, and the next test needs one again.
    QVERIFY(setUp(TimeoutMs));
    // The start screen fetches the version as it comes up, before any registration is shown. The
    // answer has to be scripted now, since open() waits for that fetch.
    m_service->script(QStringLiteral("user.GetVersionSS"), StandInReply::success(QStringLiteral("<version>1V0</version>")));

    // These are process-wide globals, so whatever one test registers would still be there for the
    // next. An account left in the list or a login type of 1 would change how the start screen
    // behaves.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Login_Type = 0;
    Var_Basic::Login_OpenId.clear();
    Var_Basic::Login_Has_Start = 0;
    // The count and the three lists describe the same accounts and are kept in step; they have to
    // be emptied together.
    Var_Basic::User_Lister_Num = 0;
    Var_Basic::User_Lister_Type.clear();
    Var_Basic::User_Lister_Name.clear();
    Var_Basic::User_Lister_Password.clear();
    Var_Basic::User_Id = 0;
    Var_Basic::User_Session.clear();
    Var_Basic::User_Name.clear();
    Var_Basic::User_Password.clear();
}

void TestRegister::cleanup()
{
    tearDown();
}

// The shell up with its start screen, then the registration screen over it,
// in an active window so that the input fields take the focus.
Face_Register *TestRegister::open(int systemType, QSize device)
{
    place(systemType, device);
    // A null result means the start screen did not appear or the window did not become active.
    // Callers wrap open() in QVERIFY so that they stop there and do not use a null m_view.
    if (!waitForStart() || !activate())
        return nullptr;
    if (systemType == 1)
        waitIdle(); // the version fetch holds the back key while it is out
    // The controller receives the function that removes the screen now showing, so the start
    // screen goes when the registration screen takes its place. The test does not delete the
    // controller; it goes together with its screen.
    m_controller = new Show_Register(Show_Face::fun_Show_Remove, m_phone->sprite_Public);
    m_view = m_controller->sprite_Register;
    return m_view;
}

// A touch on the screen's background takes the focus from any field.
void TestRegister::leave()
{
    // The pointer has to be Touch. With a mouse click the field would keep the focus, and neither
    // the name check nor the hint of an empty row would be triggered.
    tap(m_view->part(QStringLiteral("mc_Back_Second")), QPointF(320, 840), Touch);
}

// Enters a name and sees its check through to an answer, free or taken. The verdict then stands,
// so a later tap on the button can use it without asking the service a second time; registerChecks
// counts on exactly one check request.
void TestRegister::fillName(const QString &name, const StandInReply &reply)
{
    // Scripted before the field is left, because leaving it is what sends the check.
    m_service->script(Check, reply);
    focus(m_view->nameField());
    TestSupport::typeText(m_view->nameField(), name);
    leave();
    // Status frames: 3 while the check is out, 1 for a free name, 2 for a taken name or a failed
    // check. A failure here returns from this helper alone, and the calling test runs on with its
    // own checks.
    QTRY_VERIFY(status(NameRow)->currentFrame() != 3);
}

void TestRegister::showing()
{
    QPointer<Face_Start> start = startScreen();
    Face_Register *view = open();
    QVERIFY(view);
    QCOMPARE(Show_Face::sprite_Show.data(), view);
    TestSupport::flushDeletes();
    QVERIFY(!start);

    // The name field is given the focus and the keyboard on opening. That is why its hint is
    // already empty below, while the two password rows still show theirs.
    QCOMPARE(m_keyboard->raisedField(), view->nameField());
    QVERIFY(view->nameField()->hasFocus());
    QCOMPARE(tips(NameRow), QString());
    QCOMPARE(tips(PasswordRow), QStringLiteral("请设置用户密码"));
    QCOMPARE(tips(AgainRow), QStringLiteral("请校对用户密码"));
    // No row has been judged yet, so none may show a sign.
    for (const QString &row : {NameRow, PasswordRow, AgainRow})
        QVERIFY(!status(row)->isVisible());
    // Passwords are masked, the name is not.
    QCOMPARE(qobject_cast<QLineEdit *>(view->nameField()->editor())->echoMode(), QLineEdit::Normal);
    QCOMPARE(qobject_cast<QLineEdit *>(view->passwordField()->editor())->echoMode(), QLineEdit::Password);
    QCOMPARE(qobject_cast<QLineEdit *>(view->passwordAgainField()->editor())->echoMode(), QLineEdit::Password);

    QCOMPARE(view->sprite_Top->str_Title_Name, QStringLiteral("注册账号"));
    QCOMPARE(view->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(view->movie_RegisterBtn->pos(), QPointF(80, 497));
    QCOMPARE(view->movie_RegisterBtn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("注  册"));
    // The background has to reach the bottom edge whatever the height of the screen: the mask is
    // exactly as high as the visible area, and the second background ends exactly there.
    const double h = Var_Basic::Screen_Show_Height;
    QCOMPARE(view->part(QStringLiteral("mc_Back.mc_Mask"))->height(), h);
    DisplayObject *second = view->part(QStringLiteral("mc_Back_Second"));
    QCOMPARE(second->y() + second->height(), h);
}

// Each row is listed with the hint that must return when its field is left empty.
void TestRegister::rowTips_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("emptyTips");
    QTest::newRow("name") << NameRow << QStringLiteral("请输入用户名");
    QTest::newRow("password") << PasswordRow << QStringLiteral("请设置用户密码");
    QTest::newRow("repeat") << AgainRow << QStringLiteral("请校对用户密码");
}

// Follows the hint through focus, leaving and focus again. The row's sign has to stay hidden
// throughout, because an empty field is not an error until the button is tapped.
void TestRegister::rowTips()
{
    QFETCH(QString, row);
    QFETCH(QString, emptyTips);
    QVERIFY(open());
    // The three rows are built alike, with the input under the same child name, so the path is the
    // row's name plus ".txt_Name".
    auto *field = qobject_cast<TextField *>(m_view->part(row + QStringLiteral(".txt_Name")));
    QVERIFY(field);
    // The name field has the focus from opening. Without leaving it first, focusing it below would
    // be no change and the name row would test nothing.
    leave();
    focus(field);
    QCOMPARE(tips(row), QString());
    leave();
    QCOMPARE(tips(row), emptyTips);
    QVERIFY(!status(row)->isVisible());
    focus(field);
    QCOMPARE(tips(row), QString());
    // Leaving an empty name must not cost a request; there is nothing to ask the service about.
    QVERIFY(m_service->requests(Check).isEmpty());
}

// The limit is 15 UTF-16 units, not 15 visible characters. An emoji takes two units: after 14
// characters it would make 16 and is refused as a whole, after 13 it makes 15 and stays. No row
// may end with half of a surrogate pair.
void TestRegister::nameLimit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("after");

    const QString fifteen = QStringLiteral("abcdefghijklmno");
    const QString fourteen = QStringLiteral("一二三四五六七八九十甲乙丙丁");
    // left() counts UTF-16 units too. These Chinese characters take one unit each, so the result
    // is thirteen whole characters.
    const QString thirteen = fourteen.left(13);
    const QString emoji = QStringLiteral("😀");
    QTest::newRow("16th typed") << fifteen << QStringLiteral("p") << false << fifteen;
    QTest::newRow("emoji typed as 15th and 16th unit") << fourteen << emoji << false << fourteen;
    QTest::newRow("emoji typed as 14th and 15th unit") << thirteen << emoji << false << thirteen + emoji;
    // 10 + 7 = 17 units: the paste is not cut to fit, it is undone and the ten old characters
    // remain. The last row does the same with 12 + 2 + 2 = 16, where cutting at 15 would split the
    // emoji.
    QTest::newRow("paste past the limit undone whole")
        << QStringLiteral("abcdefghij") << QStringLiteral("klmnopq") << true << QStringLiteral("abcdefghij");
    QTest::newRow("paste up to 15") << QStringLiteral("abcdefghij") << QStringLiteral("klmno") << true << fifteen;
    QTest::newRow("paste ending in an emoji at the limit")
        << QStringLiteral("abcdefghijkl") << QStringLiteral("mn") + emoji << true << QStringLiteral("abcdefghijkl");
}

void TestRegister::nameLimit()
{
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(bool, paste);
    QFETCH(QString, after);
    QVERIFY(open());
    TextField *name = m_view->nameField();
    TestSupport::typeText(name, before);
    // str_User_Name follows the field with every change and does not wait for it to be left. The
    // same comparison after the input shows that refused text does not stay in the member either.
    QCOMPARE(m_view->str_User_Name, before);
    if (paste) {
        QGuiApplication::clipboard()->setText(input);
        // Pasting goes through the real editor, so the whole clipboard text arrives as one change.
        // That is the case in which the limit can be overrun by more than one character.
        qobject_cast<QLineEdit *>(name->editor())->paste();
    } else {
        TestSupport::typeText(name, input);
    }
    QCOMPARE(name->text(), after);
    QCOMPARE(m_view->str_User_Name, after);

    // The kept text must also be what the service is asked about. For the "16th typed" row the
    // request carries the 15 letters without the "p".
    m_service->script(Check, StandInReply::success());
    leave();
    QTRY_COMPARE(m_service->requests(Check).size(), 1);
    QCOMPARE(m_service->requests(Check).first().fields, (Fields{{QStringLiteral("username"), after}}));
}

// The two message columns belong to different moments: screenTips is shown once the check has its
// result, buttonTips after the button is then tapped. Passwords stay empty, so a free name is
// recognised by the button moving on to complain about the password.
void TestRegister::nameCheck_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("noServer");
    QTest::addColumn<bool>("answered"); // wait for the answer before looking
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("screenTips");
    QTest::addColumn<QString>("buttonTips");

    const QString taken = QStringLiteral("用户已存在");
    // Nothing is waited for here, so the button is tapped with the check still out. It reports the
    // check as running and must not send a second one.
    QTest::newRow("pending") << StandInReply::neverAnswer() << false << false << 3 << QString() << Checking;
    QTest::newRow("free") << StandInReply::success() << false << true << 1 << QString()
                          << QStringLiteral("用户密码不能为空");
    // The service's own wording is shown when the answer arrives, but the button uses its fixed
    // text. The next row has no wording to show, so the screen's message stays empty while the
    // button's is the same.
    QTest::newRow("taken, with msg") << StandInReply::refused(QStringLiteral("该用户名已被注册")) << false << true << 2
                                     << QStringLiteral("该用户名已被注册") << taken;
    QTest::newRow("taken, no msg") << StandInReply::xml(QStringLiteral("<root><success>0</success></root>")) << false
                                   << true << 2 << QString() << taken;
    // Without a connection the button checks the name again.
    QTest::newRow("no server") << StandInReply() << true << true << 2 << QStringLiteral("服务器连接失败") << Checking;
    // An unreadable answer is not treated like a lost connection: the button repeats the message
    // and does not ask again.
    QTest::newRow("unreadable") << StandInReply::garbage() << false << true << 2 << QStringLiteral("数据解析失败")
                                << QStringLiteral("数据解析失败");
    // Scripted like "pending", but here the test waits until the request gives up.
    QTest::newRow("time-out") << StandInReply::neverAnswer() << false << true << 2 << QStringLiteral("服务器连接超时")
                              << Checking;
}

void TestRegister::nameCheck()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, noServer);
    QFETCH(bool, answered);
    QFETCH(int, frame);
    QFETCH(QString, screenTips);
    QFETCH(QString, buttonTips);
    QVERIFY(open());
    m_service->script(Check, reply);
    // With the service gone there is nobody to connect to. From here on m_service is null, which
    // is why the request counts at the end are guarded.
    if (noServer)
        m_service.reset();
    TestSupport::typeText(m_view->nameField(), QStringLiteral("newbie"));
    leave();
    // Looked at without waiting: the sign must already show the running check when leave()
    // returns.
    QVERIFY(status(NameRow)->isVisible());
    QCOMPARE(status(NameRow)->currentFrame(), 3);
    // The time-out row needs the full time limit to pass before its sign changes, which the
    // default wait is not tied to, so the wait is a multiple of the limit.
    if (answered)
        QTRY_VERIFY_WITH_TIMEOUT(status(NameRow)->currentFrame() != 3, TimeoutMs * 5);
    QCOMPARE(status(NameRow)->currentFrame(), frame);
    QCOMPARE(m_view->tipsField()->text(), screenTips);
    // The flag stands for "known to be free" alone; while checking, when taken and after a failure
    // it is false.
    QCOMPARE(m_view->boo_User_Name, frame == 1);

    tap(m_view->movie_RegisterBtn);
    QCOMPARE(m_view->tipsField()->text(), buttonTips);
    QVERIFY(!Show_Loading::isShown());
    // The "pending" and "time-out" rows expect the same button text, but only after a time-out
    // does the button start a new check. With answered false this is false and one request is
    // expected, with answered true it is true and two are.
    const bool again = answered && buttonTips == Checking;
    if (again) {
        QCOMPARE(status(NameRow)->currentFrame(), 3);
        QCOMPARE(m_view->nameCheck(), Face_Register::NameCheck::Pending);
    }
    if (m_service) {
        // Nothing more went out than the check asked again: no registration.
        waitIdle();
        QCOMPARE(m_service->requests(Check).size(), again ? 2 : 1);
        QVERIFY(m_service->requests(Register).isEmpty());
    }
}

// A name whose check failed for want of an answer must not be stuck: tapping the button checks it
// again without the user touching the field, and the second answer replaces the failure.
void TestRegister::recheckAfterNoConnection()
{
    QVERIFY(open());
    // The silence is for the first request only, so that the second can be answered.
    m_service->scriptOnce(Check, StandInReply::neverAnswer());
    TestSupport::typeText(m_view->nameField(), QStringLiteral("newbie"));
    leave();
    // Failed is a state of its own, apart from a taken name. The button decides by it whether to
    // ask again.
    QTRY_COMPARE_WITH_TIMEOUT(m_view->nameCheck(), Face_Register::NameCheck::Failed, TimeoutMs * 5);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("服务器连接超时"));

    // The connection is back: the button's check finds the name free.
    m_service->script(Check, StandInReply::success());
    tap(m_view->movie_RegisterBtn);
    QCOMPARE(m_view->tipsField()->text(), Checking);
    QTRY_COMPARE(m_view->nameCheck(), Face_Register::NameCheck::Free);
    QCOMPARE(status(NameRow)->currentFrame(), 1);
    QVERIFY(m_view->boo_User_Name);
    // The repeated check takes the name from the screen as it stands; nothing was retyped in
    // between.
    QCOMPARE(m_service->requests(Check).last().fields, (Fields{{QStringLiteral("username"), QStringLiteral("newbie")}}));
}

// An answer counts only for the text it was asked about. If a late one were accepted, "alicex"
// would pass as free on the strength of the answer for "alice".
void TestRegister::staleAnswerIgnored()
{
    QVERIFY(open());
    TextField *name = m_view->nameField();
    // 300 ms is long enough to edit the field first and short enough for the answer to arrive
    // within the 600 ms limit, so it is the answer that is tested and not a time-out.
    m_service->scriptOnce(Check, StandInReply::success().delayed(TimeoutMs / 2));
    TestSupport::typeText(name, QStringLiteral("alice"));
    leave();
    focus(name);
    TestSupport::typeText(name, QStringLiteral("x"));
    // The answer for "alice" arrives while the field reads "alicex": it is
    // dropped, and nothing shows as being checked any more.
    waitIdle();
    // Typing alone sends no check; still only the one for "alice" went out.
    QCOMPARE(m_service->requests(Check).size(), 1);
    QVERIFY(!status(NameRow)->isVisible());
    QVERIFY(!m_view->boo_User_Name);
    // Back to None, neither free nor taken, which makes the button ask about the new text.
    QCOMPARE(m_view->nameCheck(), Face_Register::NameCheck::None);

    // A mouse click keeps the focus: the button itself checks the new text.
    m_service->script(Check, StandInReply::refused(QString()));
    tap(m_view->movie_RegisterBtn, Mouse);
    QCOMPARE(m_view->tipsField()->text(), Checking);
    QTRY_COMPARE(m_service->requests(Check).size(), 2);
    QCOMPARE(m_service->requests(Check).last().fields,
             (Fields{{QStringLiteral("username"), QStringLiteral("alicex")}}));
    QTRY_COMPARE(status(NameRow)->currentFrame(), 2);
    // The verdict for "alicex" now stands, so this tap reports it and no longer says that the name
    // is being checked.
    tap(m_view->movie_RegisterBtn, Mouse);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("用户已存在"));
    QVERIFY(m_service->requests(Register).isEmpty());
}

// The rows follow the button's order: empty name, verdict on the name, empty password, empty
// repeat, then equality. Several rows have more than one thing wrong, and the expected message is
// that of the first check that fails.
void TestRegister::registerChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<StandInReply>("check");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");

    const StandInReply free = StandInReply::success();
    QTest::newRow("no name") << QString() << free << QStringLiteral("pw") << QStringLiteral("pw")
                             << QStringLiteral("用户名不能为空");
    // Both passwords are empty as well. If they were looked at first, the message would be about
    // the password.
    QTest::newRow("taken name before passwords") << QStringLiteral("bob") << StandInReply::refused(QStringLiteral("x"))
                                                 << QString() << QString() << QStringLiteral("用户已存在");
    QTest::newRow("no password") << QStringLiteral("bob") << free << QString() << QString()
                                 << QStringLiteral("用户密码不能为空");
    QTest::newRow("repeat only") << QStringLiteral("bob") << free << QString() << QStringLiteral("pw")
                                 << QStringLiteral("用户密码不能为空");
    QTest::newRow("no repeat") << QStringLiteral("bob") << free << QStringLiteral("pw") << QString()
                               << QStringLiteral("核对密码不能为空");
    // The two differ only in the case of one letter, so the comparison has to be case-sensitive.
    QTest::newRow("repeat differs") << QStringLiteral("bob") << free << QStringLiteral("pw") << QStringLiteral("pW")
                                    << QStringLiteral("两次密码输入不一致");
}

void TestRegister::registerChecks()
{
    QFETCH(QString, name);
    QFETCH(StandInReply, check);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, message);
    QVERIFY(open());
    // An empty name causes no check, so there is no answer to script or wait for, and the request
    // count below is 0.
    if (!name.isEmpty())
        fillName(name, check);
    focus(m_view->passwordField());
    TestSupport::typeText(m_view->passwordField(), password);
    focus(m_view->passwordAgainField());
    TestSupport::typeText(m_view->passwordAgainField(), again);
    tap(m_view->movie_RegisterBtn);
    QCOMPARE(m_view->tipsField()->text(), message);
    QVERIFY(!Show_Loading::isShown());
    // The button uses the verdict that fillName obtained and does not ask for it again.
    QCOMPARE(m_service->requests(Check).size(), name.isEmpty() ? 0 : 1);
    QVERIFY(m_service->requests(Register).isEmpty());
}

// Both rows start with matching passwords. What differs is whether the password is changed after
// the repeat was already marked as right.
void TestRegister::passwordsReadAtTap_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("changedPassword"); // typed after the repeat was confirmed; "" for none
    QTest::addColumn<QString>("message");         // "" when the registration goes out

    QTest::newRow("repeat still being typed") << QStringLiteral("secret") << QStringLiteral("secret") << QString()
                                              << QString();
    QTest::newRow("password changed after the repeat")
        << QStringLiteral("secret") << QStringLiteral("secret") << QStringLiteral("other")
        << QStringLiteral("两次密码输入不一致");
}

void TestRegister::passwordsReadAtTap()
{
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, changedPassword);
    QFETCH(QString, message);
    QVERIFY(open());
    // Left unanswered so that the loading sign stays up while its caption is read.
    m_service->script(Register, StandInReply::neverAnswer());
    fillName(QStringLiteral("carol"), StandInReply::success());
    focus(m_view->passwordField());
    TestSupport::typeText(m_view->passwordField(), password);
    focus(m_view->passwordAgainField());
    TestSupport::typeText(m_view->passwordAgainField(), again);
    if (!changedPassword.isEmpty()) {
        leave();
        // The repeat has been judged right at this point. The sign must not be trusted later,
        // since the password it was compared with is about to change.
        QCOMPARE(status(AgainRow)->currentFrame(), 1);
        focus(m_view->passwordField());
        // Selecting first makes the typed text replace "secret"; otherwise it would be added to
        // the old text.
        qobject_cast<QLineEdit *>(m_view->passwordField()->editor())->selectAll();
        TestSupport::typeText(m_view->passwordField(), changedPassword);
    }
    // A mouse click leaves the focus where it is: only the tap reads the field.
    tap(m_view->movie_RegisterBtn, Mouse);
    QCOMPARE(m_view->tipsField()->text(), message);
    if (message.isEmpty()) {
        QVERIFY(Show_Loading::isShown());
        QCOMPARE(Show_Loading::caption(), QStringLiteral("注册账号..."));
        QTRY_COMPARE(m_service->requests(Register).size(), 1);
        // Value 1 is the password, which follows the user name in the request. It is correct only
        // if the tap took over the text still being edited.
        QCOMPARE(m_service->requests(Register).first().fields.value(1).second, password);
    } else {
        // The comparison at the tap also corrects the sign, from 1 to 2, although the repeat field
        // itself was not touched.
        QCOMPARE(status(AgainRow)->currentFrame(), 2);
        QVERIFY(!Show_Loading::isShown());
    }
}

// A refused registration leaves the user where they were: same screen, same three inputs, no
// account remembered and no login type set, so another tap is enough to try again.
void TestRegister::failureKeepsInputs()
{
    QVERIFY(open());
    m_service->script(Register, StandInReply::refused(QStringLiteral("busy")));
    fillName(QStringLiteral("dave"), StandInReply::success());
    focus(m_view->passwordField());
    TestSupport::typeText(m_view->passwordField(), QStringLiteral("pw1"));
    focus(m_view->passwordAgainField());
    TestSupport::typeText(m_view->passwordAgainField(), QStringLiteral("pw1"));
    tap(m_view->movie_RegisterBtn);
    QVERIFY(Show_Loading::isShown());
    QTRY_VERIFY(!Show_Loading::isShown());
    // The service's "busy" is not shown; this failure has a fixed text.
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("注册账号失败"));
    QCOMPARE(Show_Face::sprite_Show.data(), m_view.data());
    QCOMPARE(m_view->nameField()->text(), QStringLiteral("dave"));
    QCOMPARE(m_view->passwordField()->text(), QStringLiteral("pw1"));
    QCOMPARE(m_view->passwordAgainField()->text(), QStringLiteral("pw1"));
    QCOMPARE(Var_Basic::User_Lister_Num, 0);
    QCOMPARE(Var_Basic::Login_Type, 0);

    // The loading sign is gone and the button works again, which a second request proves.
    tap(m_view->movie_RegisterBtn);
    QTRY_COMPARE(m_service->requests(Register).size(), 2);
}

// The flag sent to the service depends on build and device shape. Build 1 gives 4; for build 2 the
// 360 x 640 device counts as a phone and gives 5, while 480 x 640, with a width-to-height ratio of
// 0.75 against about 0.56, gives 6.
void TestRegister::registered_data()
{
    QTest::addColumn<int>("buildType");
    QTest::addColumn<QSize>("device");
    QTest::addColumn<QString>("flag");
    QTest::newRow("Android") << 1 << QSize(360, 640) << QStringLiteral("4");
    QTest::newRow("iOS phone") << 2 << QSize(360, 640) << QStringLiteral("5");
    QTest::newRow("iOS tablet") << 2 << QSize(480, 640) << QStringLiteral("6");
}

// The whole successful path in one test: name check, registration request, signed-in state,
// account list, file, protected password, and the first-login form in place of this screen.
void TestRegister::registered()
{
    QFETCH(int, buildType);
    QFETCH(QSize, device);
    QFETCH(QString, flag);
    // Someone remembered from before; no login type, so no automatic sign-in.
    Var_Basic::User_Lister_Num = 1;
    Var_Basic::User_Lister_Type = {1};
    Var_Basic::User_Lister_Name = {QStringLiteral("old")};
    Var_Basic::User_Lister_Password = {QStringLiteral("p0")};
    // Saved as well as set, so that the file and the lists agree before the shell starts up.
    Local_Save_UserLister();
    m_service->script(Register, StandInReply::success(QStringLiteral("<uid>77</uid><ssid>reg-7</ssid>")));

    QVERIFY(open(buildType, device));
    // The name holds two characters that XML must escape and an emoji of two units: 3 + 1 + 1 + 2
    // = 7, well within the limit.
    const QString name = QStringLiteral("Tom&<😀");
    fillName(name, StandInReply::success());
    QCOMPARE(m_service->requests(Check).size(), 1);
    QCOMPARE(m_service->requests(Check).first().fields, (Fields{{QStringLiteral("username"), name}}));
    // The parsed field above shows that the name survives the round trip; the raw text shows that
    // it was escaped on the way and not merely tolerated by the parser.
    QVERIFY(m_service->requests(Check).first().rawXml.contains(
        QStringLiteral("<username>Tom&amp;&lt;😀</username>")));
    focus(m_view->passwordField());
    TestSupport::typeText(m_view->passwordField(), QStringLiteral("p&ss"));
    focus(m_view->passwordAgainField());
    TestSupport::typeText(m_view->passwordAgainField(), QStringLiteral("p&ss"));
    tap(m_view->movie_RegisterBtn);
    // Compared by class name, so the form's header is not needed here. Everything below is read
    // after this point, when the registration has been dealt with.
    QTRY_COMPARE(QByteArray(Show_Face::sprite_Show->metaObject()->className()), QByteArray("Face_RegisterOver"));

    QCOMPARE(m_service->requests(Register).size(), 1);
    // The lists are compared in order, so the sequence of the fields is part of the test, as are
    // the empty email and the fixed autoreg.
    QCOMPARE(m_service->requests(Register).first().fields,
             (Fields{{QStringLiteral("username"), name},
                     {QStringLiteral("password"), QStringLiteral("p&ss")},
                     {QStringLiteral("email"), QString()},
                     {QStringLiteral("autoreg"), QStringLiteral("0")},
                     {QStringLiteral("flag"), flag}}));
    QVERIFY(m_service->requests(Register).first().rawXml.contains(
        QStringLiteral("<username>Tom&amp;&lt;😀</username>")));
    // The number comes from uid and the session from ssid in the scripted answer; name and
    // password are those that were typed.
    QCOMPARE(Var_Basic::User_Id, 77);
    QCOMPARE(Var_Basic::User_Session, QStringLiteral("reg-7"));
    QCOMPARE(Var_Basic::User_Name, name);
    QCOMPARE(Var_Basic::User_Password, QStringLiteral("p&ss"));

    // Remembered as the current account, and written.
    QCOMPARE(Var_Basic::Login_Type, 1);
    QCOMPARE(Var_Basic::User_Lister_Num, 2);
    QCOMPARE(Var_Basic::User_Lister_Name, (QStringList{QStringLiteral("old"), name}));
    // The type marks the current account. The old entry drops from 1 to 0 when the new one is
    // added with 1, so exactly one of the two is current.
    QCOMPARE(Var_Basic::User_Lister_Type, (QList<int>{0, 1}));
    QFile file(storageFile(QStringLiteral("UserLister.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    QVERIFY(xml.contains(QStringLiteral("<logintype>1</logintype>")));
    QVERIFY(xml.contains(QStringLiteral("<num>2</num>")));
    // The element closes right after the name, so the password is not part of the entry; it goes
    // to the protected store, checked next.
    QVERIFY(xml.contains(QStringLiteral("<user><type>1</type><name>Tom&amp;&lt;😀</name></user>")));
    // Waited for, because the store need not have been written by the time the form shows.
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(name)), QStringLiteral("p&ss"));

    // The form took over and removed the registration screen.
    TestSupport::flushDeletes();
    // The deferred deletions have just been carried out, so a pointer that is still set here would
    // mean an object left behind.
    QVERIFY(!m_view);
    QVERIFY(!m_controller);
}

// The arrow in the top bar and the device's back key must lead to the same result.
void TestRegister::leaving_data()
{
    QTest::addColumn<bool>("backKey");
    QTest::newRow("back arrow") << false;
    QTest::newRow("back key") << true;
}

void TestRegister::leaving()
{
    QFETCH(bool, backKey);
    QVERIFY(open());
    // One version request belongs to the start that open() went through. It is the base for the
    // count of two below, which shows that a new start was made and not just the old screen shown
    // again.
    QCOMPARE(m_service->requests(QStringLiteral("user.GetVersionSS")).size(), 1);
    if (backKey)
        m_key->press();
    else
        tap(m_view->sprite_Top->sprite_Top->childByName(QStringLiteral("btn_Exit")));
    QTRY_VERIFY(startScreen());
    // The whole start again: files, version and, with no login type, the slides.
    QVERIFY(startScreen()->sprite_Introduction);
    QTRY_COMPARE(m_service->requests(QStringLiteral("user.GetVersionSS")).size(), 2);
    TestSupport::flushDeletes();
    QVERIFY(!m_view);
    QVERIFY(!m_controller);
}

// Taken straight after opening, with the name field focused and nothing entered, on the default
// device.
void TestRegister::scene()
{
    Face_Register *view = open();
    QVERIFY(view);
    COMPARE_SCENE("registration", view);
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it; without that the meta-object would be undefined when linking.
QUELVA_TEST_MAIN(TestRegister)
#include "tst_register.moc"
