// The one change of a generated user name against the stand-in service: the
// name's length rule and its check, which accepts only the very text it
// answered for, the button's words in each state of the check, the passwords
// opened as the current one, the request on the wire, and the accounts
// after a change and after a failed one.
#include "Mine/Face/Face_M_Set.h"
#include "Mine/Face/Face_M_ChangeUserName.h"
#include "Mine/Show/Show_M_ChangeUserName.h"
#include "Platform/Keyboard.h"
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
#include "support/AccountForm.h"
#include "support/ShellFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLineEdit>
#include <QtTest>

namespace {

using namespace AccountForm;

// Passed to setUp() as the time limit. Waits that must outlast a request running into it use five
// times the value, 3000 ms.
constexpr int TimeoutMs = 600;
// The last argument of tap(). A touch takes the focus from the field being edited, a mouse click
// leaves it there, and the button has to cope with both.
constexpr int Touch = 1;
constexpr int Mouse = 0;
const QString Change = QStringLiteral("user.User_UpdUname");
const QString Generated = QStringLiteral("u8812345");
const QString DefaultPassword = QStringLiteral("123456");

using Fields = QList<QPair<QString, QString>>;

} // namespace

class TestMineUserName : public QObject, private ShellFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showing();
    void nameLimit_data();
    void nameLimit();
    void emptyName();
    void nameCheck_data();
    void nameCheck();
    void editUnaccepts();
    void repeatDiffers();
    void changed_data();
    void changed();
    void changeFailed_data();
    void changeFailed();

private:
    Face_M_ChangeUserName *open();
    void leave();
    void fill(TextField *field, const QString &text);
    void fillName(const QString &name, const StandInReply &reply);
    // The text beside one row. The screen's own line is tipsField(), where the button and the
    // service's answers put their messages.
    QString tips(const QString &row) const { return m_view->rowTips(row)->text(); }
    MovieClip *status(const QString &row) const { return m_view->rowStatus(row); }

    QPointer<Show_M_ChangeUserName> m_controller;
    // Guarded pointers, because the screen can be deleted when the menu replaces it; changed()
    // looks at m_view after that.
    QPointer<Face_M_ChangeUserName> m_view;
    TestKeyboard *m_keyboard = nullptr;
};

void TestMineUserName::initTestCase()
{
    using TestSupport::Device;
    // The devices are set up once for the whole run. The keyboard is kept so that showing() can
    // ask which field raised it.
    m_keyboard = TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState | Device::Keyboard)
                     .keyboard;
}

void TestMineUserName::init()
{
    TestSupport::failOnMissingParts();
    // A failed QVERIFY returns from init(), so the lines below do not use a service that was not
    // set up.
    QVERIFY(setUp(TimeoutMs));
    m_service->script(QStringLiteral("user.GetVersionSS"), StandInReply::success(QStringLiteral("<version>1V0</version>")));
    forgetAccounts();
}

void TestMineUserName::cleanup()
{
    tearDown();
}

// Signed in with a generated account, remembered as the current one.
Face_M_ChangeUserName *TestMineUserName::open()
{
    place();
    // Callers wrap open() in QVERIFY, so a start that fails ends the test there and not at a null
    // view.
    if (!waitForStart() || !activate())
        return nullptr;
    waitIdle();
    // Set once the start has come to rest and before the screen is built, because the screen takes
    // its passwords from these globals. The lists are parallel: entry 0 of each describes the
    // generated account, and type 1 marks the current one.
    Var_Basic::Login_Type = 1;
    Var_Basic::User_Lister_Num = 1;
    Var_Basic::User_Lister_Type = {1};
    Var_Basic::User_Lister_Name = {Generated};
    Var_Basic::User_Lister_Password = {DefaultPassword};
    Var_Basic::User_Session = QStringLiteral("ss-9");
    Var_Basic::User_Name = Generated;
    Var_Basic::User_Password = DefaultPassword;
    // 1 means the one change is still to be had. A success sets it to 0, a failure leaves it at 1.
    Var_Basic::User_Name_CanChange = 1;
    m_controller = new Show_M_ChangeUserName(Show_Face::fun_Show_Remove, m_phone->sprite_Public);
    m_view = m_controller->sprite_ChangeUserName;
    return m_view;
}

// A touch on the screen's background takes the focus from any field.
void TestMineUserName::leave()
{
    tap(m_view->part(QStringLiteral("mc_Back_Second")), QPointF(320, 740));
}

void TestMineUserName::fill(TextField *field, const QString &text)
{
    // Leaving the field is what makes the screen judge its text. The focus may go a little later
    // than the touch, hence the wait.
    retype(field, text);
    leave();
    QTRY_VERIFY(!field->hasFocus());
}

void TestMineUserName::fillName(const QString &name, const StandInReply &reply)
{
    // The reply must be in place before the name is filled in, since leaving the field sends the
    // check at once. Frame 3 is the pending state, so the wait ends at either result: 1 for
    // accepted, 2 for refused.
    m_service->script(Check, reply);
    fill(m_view->nameField(), name);
    QTRY_VERIFY(status(NameRow)->currentFrame() != 3);
}

void TestMineUserName::showing()
{
    QVERIFY(open());
    QCOMPARE(Show_Face::sprite_Show.data(), m_view.data());
    QCOMPARE(m_view->sprite_Top->str_Title_Name, QStringLiteral("修改用户名"));
    QCOMPARE(m_view->sprite_Top->int_Left_BtnType, 2);
    QCOMPARE(m_view->movie_ChangeBtn->child<TextField>(QStringLiteral("txt_Name"))->text(), QStringLiteral("修  改"));
    // The empty name field is ready for typing as the screen opens: the keyboard is already raised
    // for it.
    QCOMPARE(m_keyboard->raisedField(), m_view->nameField());
    QCOMPARE(m_view->nameField()->text(), QString());
    QVERIFY(!status(NameRow)->isVisible());
    QCOMPARE(qobject_cast<QLineEdit *>(m_view->nameField()->editor())->echoMode(), QLineEdit::Normal);
    // Both password fields open with the current password, hidden as dots, and already count as
    // accepted (frame 1). A user who wants to change just the name need not touch them.
    for (TextField *field : {m_view->passwordField(), m_view->passwordAgainField()}) {
        QCOMPARE(field->text(), DefaultPassword);
        QCOMPARE(qobject_cast<QLineEdit *>(field->editor())->echoMode(), QLineEdit::Password);
    }
    for (const QString &row : {PasswordRow, AgainRow}) {
        QVERIFY(status(row)->isVisible());
        QCOMPARE(status(row)->currentFrame(), 1);
    }
    for (const QString &row : {NameRow, PasswordRow, AgainRow})
        QCOMPARE(tips(row), QString());
}

void TestMineUserName::nameLimit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    // The limit is 15 UTF-16 units. The first text fills it exactly; the second has 14 characters
    // of one unit each and leaves room for one more.
    const QString fifteen = QStringLiteral("abcdefghijklmno");
    const QString fourteen = QStringLiteral("一二三四五六七八九十甲乙丙丁");
    QTest::newRow("16th typed") << fifteen << QStringLiteral("p") << fifteen;
    // The emoji takes two units, so 14 + 2 = 16 is too long. It has to be turned away whole, as
    // cutting at 15 would leave half a surrogate pair in the name.
    QTest::newRow("emoji as 15th and 16th unit") << fourteen << QStringLiteral("😀") << fourteen;
    QTest::newRow("15th typed") << fourteen << QStringLiteral("&") << fourteen + QStringLiteral("&");
}

void TestMineUserName::nameLimit()
{
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QVERIFY(open());
    TestSupport::typeText(m_view->nameField(), before);
    // A second round of typing on top of the first, so the limit is met by input to a field that
    // is already filled, not by setting its text.
    TestSupport::typeText(m_view->nameField(), input);
    QCOMPARE(m_view->nameField()->text(), after);
    // str_User_Name keeps up with the field while it is being typed in, before the focus leaves.
    QCOMPARE(m_view->str_User_Name, after);
    m_service->script(Check, StandInReply::success());
    leave();
    QTRY_COMPARE(m_service->requests(Check).size(), 1);
    QCOMPARE(m_service->requests(Check).first().fields, (Fields{{QStringLiteral("username"), after}}));
}

void TestMineUserName::emptyName()
{
    QVERIFY(open());
    // Leaving an empty name puts a hint beside the row but starts no check, so the row's status
    // stays hidden.
    leave();
    QTRY_VERIFY(!m_view->nameField()->hasFocus());
    QCOMPARE(tips(NameRow), QStringLiteral("请输入用户名"));
    QVERIFY(!status(NameRow)->isVisible());
    tap(m_view->movie_ChangeBtn);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("用户名不能为空"));
    // Gives a request sent by mistake time to arrive; without this wait the two empty lists would
    // prove little.
    waitIdle();
    QVERIFY(m_service->requests(Check).isEmpty());
    QVERIFY(m_service->requests(Change).isEmpty());
}

void TestMineUserName::nameCheck_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("noServer");
    QTest::addColumn<bool>("answered");
    // The status frame: 1 free, 2 refused or failed, 3 still waiting. screenTips is the message
    // before the button is tapped, buttonTips the one after.
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("screenTips");
    QTest::addColumn<QString>("buttonTips");
    const QString taken = QStringLiteral("用户已存在");
    QTest::newRow("pending") << StandInReply::neverAnswer() << false << false << 3 << QString() << Checking;
    QTest::newRow("free") << StandInReply::success() << false << true << 1 << QString() << QString();
    // The service's own words are shown when the answer comes, but the button replaces them with a
    // fixed text. The next row has no words from the service, so its line stays empty until the
    // tap.
    QTest::newRow("taken, with msg") << StandInReply::refused(QStringLiteral("该用户名已被注册")) << false << true
                                     << 2 << QStringLiteral("该用户名已被注册") << taken;
    QTest::newRow("taken, no msg") << StandInReply::xml(QStringLiteral("<root><success>0</success></root>")) << false
                                   << true << 2 << QString() << taken;
    // Without a connection nothing was said about the name: the button asks again.
    QTest::newRow("no connection") << StandInReply() << true << true << 2 << QStringLiteral("服务器连接失败")
                                   << Checking;
    QTest::newRow("time-out") << StandInReply::neverAnswer() << false << true << 2
                              << QStringLiteral("服务器连接超时") << Checking;
    // Unlike the two rows above, an unreadable answer makes the button repeat the parse error
    // instead of going back to Checking.
    QTest::newRow("unreadable") << StandInReply::garbage() << false << true << 2 << QStringLiteral("数据解析失败")
                                << QStringLiteral("数据解析失败");
}

void TestMineUserName::nameCheck()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, noServer);
    QFETCH(bool, answered);
    QFETCH(int, frame);
    QFETCH(QString, screenTips);
    QFETCH(QString, buttonTips);
    QVERIFY(open());
    m_service->script(Check, reply);
    // The change is left unanswered, so the loading cover is still up when the free row looks for
    // it.
    m_service->script(Change, StandInReply::neverAnswer());
    // The service goes away after open(), because the start itself needs it. From here on
    // m_service may be null, which the last branch allows for.
    if (noServer)
        m_service.reset();
    TestSupport::typeText(m_view->nameField(), QStringLiteral("newbie"));
    leave();
    // Looked at without waiting: the pending state has to show as soon as the field is left,
    // before an answer can arrive.
    QVERIFY(status(NameRow)->isVisible());
    QCOMPARE(status(NameRow)->currentFrame(), 3);
    // The wait of 3000 ms outlasts the limit of 600 ms, so the time-out row gets its result. The
    // pending row skips it and is looked at while the check is still open.
    if (answered)
        QTRY_VERIFY_WITH_TIMEOUT(status(NameRow)->currentFrame() != 3, TimeoutMs * 5);
    QCOMPARE(status(NameRow)->currentFrame(), frame);
    QCOMPARE(m_view->tipsField()->text(), screenTips);
    // The flag that lets the button go on is set for a free name and stays false while waiting and
    // after each kind of failure.
    QCOMPARE(m_view->boo_User_Name, frame == 1);

    tap(m_view->movie_ChangeBtn);
    QCOMPARE(m_view->tipsField()->text(), buttonTips);
    // Only a free name goes on to the change.
    QCOMPARE(Show_Loading::isShown(), frame == 1);
    if (frame == 1) {
        QCOMPARE(Show_Loading::caption(), QStringLiteral("修改账号..."));
        QTRY_COMPARE(m_service->requests(Change).size(), 1);
    } else if (m_service) {
        QVERIFY(m_service->requests(Change).isEmpty());
    }
}

void TestMineUserName::editUnaccepts()
{
    QVERIFY(open());
    fillName(QStringLiteral("abc"), StandInReply::success());
    QVERIFY(m_view->boo_User_Name);
    // Scripted once "abc" has been found free, so the second check stays open and the state in
    // between can be examined.
    m_service->script(Check, StandInReply::neverAnswer());
    focus(m_view->nameField());
    TestSupport::typeText(m_view->nameField(), QStringLiteral("d"));
    // A mouse click keeps the focus: the edited text, not the one found
    // free, is checked by the button itself.
    tap(m_view->movie_ChangeBtn, Mouse);
    // One check for "abc" and one for "abcd". The acceptance of the first must not carry over: the
    // flag is false again and no change goes out.
    QTRY_COMPARE(m_service->requests(Check).size(), 2);
    QCOMPARE(m_service->requests(Check).last().fields, (Fields{{QStringLiteral("username"), QStringLiteral("abcd")}}));
    QVERIFY(!m_view->boo_User_Name);
    QCOMPARE(m_view->tipsField()->text(), Checking);
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(m_service->requests(Change).isEmpty());
}

void TestMineUserName::repeatDiffers()
{
    QVERIFY(open());
    // The name is accepted first, so that the button gets as far as the passwords.
    fillName(QStringLiteral("abc"), StandInReply::success());
    // The repeat becomes "1234567" against "123456", which marks its row as refused.
    fill(m_view->passwordAgainField(), DefaultPassword + QStringLiteral("7"));
    QVERIFY(status(AgainRow)->isVisible());
    QCOMPARE(status(AgainRow)->currentFrame(), 2);
    tap(m_view->movie_ChangeBtn);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("两次密码输入不一致"));
    // Now the password is empty and also differs from the repeat. The button has to name the empty
    // one, so that check comes before the comparison.
    fill(m_view->passwordField(), QString());
    QCOMPARE(tips(PasswordRow), QStringLiteral("请设置用户密码"));
    tap(m_view->movie_ChangeBtn);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("用户密码不能为空"));
    waitIdle();
    QVERIFY(m_service->requests(Change).isEmpty());
}

void TestMineUserName::changed_data()
{
    QTest::addColumn<QString>("password"); // "" leaves both fields as they opened
    QTest::addColumn<bool>("stillTyping"); // the button clicked with the focus in the repeat
    QTest::addColumn<QString>("sent");
    QTest::newRow("passwords untouched") << QString() << false << DefaultPassword;
    // Characters that XML must escape and one outside the basic plane have to reach the service
    // unchanged.
    QTest::newRow("new password") << QStringLiteral("p&<😀") << false << QStringLiteral("p&<😀");
    QTest::newRow("new password, still typing") << QStringLiteral("n2") << true << QStringLiteral("n2");
}

void TestMineUserName::changed()
{
    QFETCH(QString, password);
    QFETCH(bool, stillTyping);
    QFETCH(QString, sent);
    QVERIFY(open());
    // Puts the generated account into the file and the store first, so the checks below can tell
    // that its password survives. The store is filled with a delay, hence the wait.
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(Generated)), DefaultPassword);
    const QString name = QStringLiteral("Tom&<😀");
    fillName(name, StandInReply::success());
    if (!password.isEmpty())
        fill(m_view->passwordField(), password);
    // The repeat keeps the focus here, so leaving the field has not judged its text yet. The
    // button has to do that itself before it sends anything.
    if (stillTyping) {
        retype(m_view->passwordAgainField(), password);
    } else if (!password.isEmpty()) {
        fill(m_view->passwordAgainField(), password);
    }
    m_service->script(Change, StandInReply::success());
    tap(m_view->movie_ChangeBtn, stillTyping ? Mouse : Touch);
    QTRY_VERIFY(m_view->sprite_Tips);
    QVERIFY(!Show_Loading::isShown());

    QCOMPARE(m_service->requests(Change).size(), 1);
    // uid carries the session and not the old user name. The password is sent even when the fields
    // were left as they opened.
    QCOMPARE(m_service->requests(Change).first().fields,
             (Fields{{QStringLiteral("uid"), QStringLiteral("ss-9")},
                     {QStringLiteral("username"), name},
                     {QStringLiteral("password"), sent}}));
    // The fields above are compared after parsing, so the text on the wire is checked as well: &
    // and < are escaped, the emoji stays as it is.
    QVERIFY(m_service->requests(Change).first().rawXml.contains(QStringLiteral("<username>Tom&amp;&lt;😀</username>")));
    QCOMPARE(Var_Basic::User_Name_CanChange, 0);
    QCOMPARE(Var_Basic::User_Name, name);
    QCOMPARE(Var_Basic::User_Password, sent);
    // The new name is current beside the old generated one.
    QCOMPARE(Var_Basic::Login_Type, 1);
    QCOMPARE(Var_Basic::User_Lister_Num, 2);
    QCOMPARE(Var_Basic::User_Lister_Name, (QStringList{Generated, name}));
    // The old account falls back to type 0 as the new one takes type 1, so there is still a single
    // current account, and the new entry goes to the end.
    QCOMPARE(Var_Basic::User_Lister_Type, (QList<int>{0, 1}));
    // Passwords are stored under a key made from the name. The new name gets its own entry, and
    // that of the generated account must not be overwritten.
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(name)), sent);
    QCOMPARE(m_store->value(Local_Get_UserLister::passwordKey(Generated)), DefaultPassword);
    const QString xml = QString::fromUtf8(readAccounts());
    QVERIFY(xml.contains(QStringLiteral("<user><type>0</type><name>%1</name></user>").arg(Generated)));
    QVERIFY(xml.contains(QStringLiteral("<user><type>1</type><name>Tom&amp;&lt;😀</name></user>")));

    QCOMPARE(m_view->sprite_Tips->str_Tips, QStringLiteral("修改成功"));
    QCOMPARE(m_view->sprite_Tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // Its one button leads back to the menu.
    tap(m_view->sprite_Tips->sprite_Tips->findByPath(QStringLiteral("mc_Show.mc_Choose0")));
    QVERIFY(qobject_cast<Face_M_Set *>(Show_Face::sprite_Show.data()));
    // The old screen may be gone already or still wait for its deletion. Either will do, as long
    // as the message is no longer attached to it.
    QVERIFY(!m_view || !m_view->sprite_Tips);
}

void TestMineUserName::changeFailed_data()
{
    QTest::addColumn<StandInReply>("reply");
    // The service's reason is not shown: the three kinds of failure lead to the same text.
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("不能修改"));
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("dropped") << StandInReply::dropConnection();
}

void TestMineUserName::changeFailed()
{
    QFETCH(StandInReply, reply);
    QVERIFY(open());
    Local_Save_UserLister();
    QTRY_COMPARE(m_store->value(Local_Get_UserLister::passwordKey(Generated)), DefaultPassword);
    // A copy of the file's bytes from before the attempt. Comparing it afterwards shows that a
    // failed change leaves the saved accounts as they were.
    const QByteArray accounts = readAccounts();
    fillName(QStringLiteral("newbie"), StandInReply::success());
    m_service->script(Change, reply);
    tap(m_view->movie_ChangeBtn);
    QTRY_VERIFY_WITH_TIMEOUT(!Show_Loading::isShown(), TimeoutMs * 5);
    QCOMPARE(m_view->tipsField()->text(), QStringLiteral("修改用户名失败"));
    QVERIFY(!m_view->sprite_Tips);
    // The failure does not use up the one change, and the old name stays current in memory too.
    QCOMPARE(Var_Basic::User_Name_CanChange, 1);
    QCOMPARE(Var_Basic::User_Name, Generated);
    QCOMPARE(Var_Basic::User_Lister_Name, QStringList{Generated});
    QCOMPARE(readAccounts(), accounts);
    // The inputs stay, and the button tries again.
    QVERIFY(m_view->boo_User_Name && m_view->boo_User_Password && m_view->boo_User_Password_Again);
    // Left unanswered, as just the arrival of the second request matters. It shows that the name
    // need not be checked or typed again.
    m_service->script(Change, StandInReply::neverAnswer());
    tap(m_view->movie_ChangeBtn);
    QTRY_COMPARE(m_service->requests(Change).size(), 2);
}

QUELVA_TEST_MAIN(TestMineUserName)
#include "tst_mine_username.moc"
