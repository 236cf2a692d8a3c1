// The demo's settings over real HTTP: the run length into the user record,
// the password change, the one change of a generated user name, and what
// each of them refuses, changing nothing.
#include "Public/Net/ReplyEnvelope.h"
#include "Public/Net/RequestEnvelope.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/DemoCallFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The account the demo comes with. A test may change its password, as the next one starts a demo
// of its own.
const QString DemoName = u"demo"_s;
const QString DemoPassword = u"123456"_s;

// Adds the fields in the order listed; a list of pairs keeps that order where a map would sort it.
// Values are passed as they are, markup characters included, so the tests that send & or < also
// cover their way through the envelope.
RequestEnvelope request(const QString &tag, const QList<QPair<QString, QString>> &fields)
{
    RequestEnvelope envelope(tag);
    for (const auto &[name, value] : fields)
        envelope.add(name, value);
    return envelope;
}

} // namespace

class TestStandInSettings : public QObject, private DemoCallFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runLengthIntoRecord();
    void runLengthRefused_data();
    void runLengthRefused();
    void passwordChanged();
    void passwordRefused_data();
    void passwordRefused();
    void generatedNameChangedOnce();
    void nameChangeRefused_data();
    void nameChangeRefused();

private:
    using DemoCallFixture::call;
    ReplyEnvelope record(const QString &ssid) { return call(request(u"user.GetUInfo"_s, {{u"uid"_s, ssid}})); }
    // A new guest: its session and generated name.
    QPair<QString, QString> registerGuest();
};

void TestStandInSettings::initTestCase()
{
    TestSupport::setUpDevices({});
}

void TestStandInSettings::init()
{
    // A demo per test: changed passwords, names and run lengths would otherwise reach the tests
    // that follow.
    QVERIFY(startDemo());
}

void TestStandInSettings::cleanup()
{
    stopDemo();
}

QPair<QString, QString> TestStandInSettings::registerGuest()
{
    // Name, password and mail are sent empty, and with autoreg set the service makes up the name,
    // which is read from the reply beside the session. The password is not returned; tests take it
    // from the default Settings.
    const ReplyEnvelope guest = call(request(u"user.PCReg"_s, {{u"username"_s, QString()},
                                                                {u"password"_s, QString()},
                                                                {u"email"_s, QString()},
                                                                {u"autoreg"_s, u"1"_s},
                                                                {u"flag"_s, u"4"_s}}));
    return {guest.text(u"ssid"_s), guest.text(u"username"_s)};
}

void TestStandInSettings::runLengthIntoRecord()
{
    const QString ssid = signIn();
    QVERIFY(!ssid.isEmpty());
    const ReplyEnvelope reply =
        call(request(u"user.DX_UpdCntpertime"_s, {{u"uid"_s, ssid}, {u"cntpertime"_s, u"25"_s}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    // Another session of the account reads it back.
    QCOMPARE(record(signIn()).text(u"cntpertime"_s), u"25"_s);
    // The change must leave the rest of the record alone, and the nickname is taken as a sample.
    QCOMPARE(record(ssid).text(u"nickname"_s), u"小明"_s);
}

void TestStandInSettings::runLengthRefused_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("count");
    QTest::newRow("no session") << false << u"25"_s;
    QTest::newRow("empty") << true << QString();
    // Besides not being a number, the value holds a character that has to be escaped in the
    // request, so it must arrive whole to be refused for what it is.
    QTest::newRow("not a number") << true << u"2&5"_s;
    QTest::newRow("zero") << true << u"0"_s;
    QTest::newRow("negative") << true << u"-5"_s;
    QTest::newRow("fraction") << true << u"2.5"_s;
}

void TestStandInSettings::runLengthRefused()
{
    QFETCH(bool, session);
    QFETCH(QString, count);
    const QString ssid = signIn();
    // Read through the valid session even in the row without one, so that the comparison at the
    // end is with the same account.
    const QString before = record(ssid).text(u"cntpertime"_s);
    // An empty value here would make the last comparison pass even if the record could not be
    // read.
    QVERIFY(!before.isEmpty());
    const ReplyEnvelope reply = call(request(u"user.DX_UpdCntpertime"_s,
                                             {{u"uid"_s, session ? ssid : u"0123abcd"_s}, {u"cntpertime"_s, count}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    QVERIFY(!reply.text(u"msg"_s).isEmpty());
    QCOMPARE(record(ssid).text(u"cntpertime"_s), before);
}

void TestStandInSettings::passwordChanged()
{
    const QString ssid = signIn();
    // Chinese and markup characters together: were they damaged on the way in one of the requests,
    // the sign-in below would fail.
    const QString changed = u"新&<pw>"_s;
    const ReplyEnvelope reply = call(request(u"user.PCUpdPsd"_s, {{u"uid"_s, ssid},
                                                                 {u"password_old"_s, DemoPassword},
                                                                 {u"password_new"_s, changed}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);
    // Both halves are needed: the old password must stop working, and the new one must work.
    QVERIFY(signIn(DemoName, DemoPassword).isEmpty());
    QVERIFY(!signIn(DemoName, changed).isEmpty());
    // A second change needs the new password as the old one.
    QCOMPARE(call(request(u"user.PCUpdPsd"_s, {{u"uid"_s, ssid},
                                               {u"password_old"_s, DemoPassword},
                                               {u"password_new"_s, u"x"_s}}))
                 .status(),
             ReplyEnvelope::Status::Refused);
    // The same session, now with the right old password, is accepted, so the refusal before was
    // about the password and not about a second change. Old and new may be equal.
    QCOMPARE(call(request(u"user.PCUpdPsd"_s, {{u"uid"_s, ssid},
                                               {u"password_old"_s, changed},
                                               {u"password_new"_s, changed}}))
                 .status(),
             ReplyEnvelope::Status::Done);
    QVERIFY(!signIn(DemoName, changed).isEmpty());
}

// Each row expects its own message, which ties the refusal to its cause. The wrong password
// differs from the demo's in the last digit alone.
void TestStandInSettings::passwordRefused_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("msg");
    QTest::newRow("wrong old") << true << u"123457"_s << u"abc"_s << u"原密码错误"_s;
    QTest::newRow("empty old") << true << QString() << u"abc"_s << u"原密码错误"_s;
    QTest::newRow("empty new") << true << DemoPassword << QString() << u"密码不能为空"_s;
    QTest::newRow("no session") << false << DemoPassword << u"abc"_s << u"请重新登录"_s;
}

void TestStandInSettings::passwordRefused()
{
    QFETCH(bool, session);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, msg);
    const QString ssid = signIn();
    const ReplyEnvelope reply = call(request(u"user.PCUpdPsd"_s, {{u"uid"_s, session ? ssid : QString()},
                                                                 {u"password_old"_s, oldPassword},
                                                                 {u"password_new"_s, newPassword}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(reply.text(u"msg"_s), msg);
    // The old password must still sign in and the proposed one must not. In the row with an empty
    // new password this also shows that an empty one opens nothing.
    QVERIFY(!signIn(DemoName, DemoPassword).isEmpty());
    QVERIFY(signIn(DemoName, newPassword).isEmpty());
}

void TestStandInSettings::generatedNameChangedOnce()
{
    const auto [ssid, generated] = registerGuest();
    QVERIFY(!ssid.isEmpty());
    // The record says 1 for passupd while the name can still be changed and 0 once it has been, as
    // checked after the change.
    QCOMPARE(record(ssid).text(u"passupd"_s), u"1"_s);
    QCOMPARE(record(ssid).text(u"prompt"_s), u"1"_s);
    const QString name = u"小白&<b>"_s;
    const QString password = u"pw&1"_s;
    const ReplyEnvelope reply = call(request(u"user.User_UpdUname"_s, {{u"uid"_s, ssid},
                                                                      {u"username"_s, name},
                                                                      {u"password"_s, password}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Done);

    // The new name signs in with the new password, the generated one no more.
    const QString renamed = signIn(name, password);
    QVERIFY(!renamed.isEmpty());
    // A fresh Settings object supplies the password generated accounts sign in with. The refusal
    // test below signs in with the same pair successfully, so failure here is due to the renaming.
    QVERIFY(signIn(generated, Settings().guestPassword).isEmpty());
    QCOMPARE(record(renamed).text(u"passupd"_s), u"0"_s);
    // A chosen name is advised against no more at later sign-ins.
    QCOMPARE(record(renamed).text(u"prompt"_s), u"0"_s);
    // The check for a free name refuses it now, since the renamed account holds it.
    QCOMPARE(call(request(u"user.PCUNAMECK"_s, {{u"username"_s, name}})).status(), ReplyEnvelope::Status::Refused);

    // Once only.
    const ReplyEnvelope again = call(request(u"user.User_UpdUname"_s, {{u"uid"_s, ssid},
                                                                      {u"username"_s, u"other"_s},
                                                                      {u"password"_s, password}}));
    // Sent through the guest's first session with a free name and a valid password, so the earlier
    // change is what stands in the way.
    QCOMPARE(again.status(), ReplyEnvelope::Status::Refused);
    QVERIFY(!again.text(u"msg"_s).isEmpty());
    // The refused attempt must neither take away the chosen name nor create the other one.
    QVERIFY(!signIn(name, password).isEmpty());
    QVERIFY(signIn(u"other"_s, password).isEmpty());
}

void TestStandInSettings::nameChangeRefused_data()
{
    QTest::addColumn<bool>("session");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("msg");
    // The demo account exists from the start, so its name is a sure case of one already in use.
    QTest::newRow("taken") << true << DemoName << u"pw"_s << u"用户名已存在"_s;
    QTest::newRow("empty name") << true << QString() << u"pw"_s << u"用户名不能为空"_s;
    QTest::newRow("empty password") << true << u"pupil"_s << QString() << u"密码不能为空"_s;
    QTest::newRow("no session") << false << u"pupil"_s << u"pw"_s << u"请重新登录"_s;
}

void TestStandInSettings::nameChangeRefused()
{
    QFETCH(bool, session);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, msg);
    // The guest is registered in every row, the one without a session included; there the request
    // carries a made-up session, and the guest's real one serves to check that nothing changed.
    const auto [ssid, generated] = registerGuest();
    const ReplyEnvelope reply = call(request(u"user.User_UpdUname"_s, {{u"uid"_s, session ? ssid : u"0123abcd"_s},
                                                                      {u"username"_s, name},
                                                                      {u"password"_s, password}}));
    QCOMPARE(reply.status(), ReplyEnvelope::Status::Refused);
    QCOMPARE(reply.text(u"msg"_s), msg);
    // Still the generated account, still changeable.
    QVERIFY(!signIn(generated, Settings().guestPassword).isEmpty());
    QCOMPARE(record(ssid).text(u"passupd"_s), u"1"_s);
    // Matters for the row with the taken name: the demo account must keep its own password and not
    // get the one sent with the request.
    QVERIFY(!signIn(DemoName, DemoPassword).isEmpty());
}

QUELVA_TEST_MAIN(TestStandInSettings)
#include "tst_standin_settings.moc"
