// The sign-in request objects against the stand-in service over loopback:
// what each sends, what it copies from the reply, its callbacks and failure
// types, the two steps of the QQ and Weibo sign-in and the context rule.
#include "Platform/BackKey.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Net/Net_Login.h"
#include "Public/Net/Net_Login_Other.h"
#include "Public/Net/Net_OpenId_Login.h"
#include "Public/Net/Net_Start.h"
#include "Public/Net/Net_Stroll.h"
#include "Public/Net/Net_Version.h"
#include "Public/Net/Net_VersionUpData.h"
#include "Public/Var/Var_Basic.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QtTest>

#include <memory>
#include <utility>

namespace {

// Handed to the fixture in init() as the time a request may take. The never-answered rows wait it
// out in full, so a larger value slows the run; contextGone() delays its reply by 100 ms and needs
// this to stay well above that, or the row would become a time-out.
constexpr int TimeoutMs = 400;
// Ceiling for the waits, 4000 ms with a time-out of 400. It has to exceed TimeoutMs, since
// otherwise a wait would give up before the request has reported its own time-out; the two-step
// sign-in can use up more than one exchange before it reports.
constexpr int WaitMs = TimeoutMs * 10;

// Picks the class built by start() and the tag returned by tagOf(). A new value needs a case in
// both switches.
enum class Kind { Login, OpenId, Stroll, Start, LoginOther, Version, VersionUpData };

// The tag a kind sends first.
QString tagOf(Kind kind)
{
    // LoginOther sends two requests and this gives only the first tag. Tests that reach its second
    // step script user.CG_SessionCk by name as well.
    switch (kind) {
    case Kind::Login: return QStringLiteral("user.PCLogin");
    case Kind::OpenId: return QStringLiteral("user.CG_Openidck");
    case Kind::Stroll: return QStringLiteral("user.PCReg");
    case Kind::Start: return QStringLiteral("user.GetUInfo");
    case Kind::LoginOther: return QStringLiteral("user.CG_GetSession");
    case Kind::Version: return QStringLiteral("user.GetVersionSS");
    case Kind::VersionUpData: return QStringLiteral("user.ST_Vupd");
    }
    return {};
}

// The sign-in fields of Var_Basic, readable in a failed comparison.
QStringList signInState()
{
    // The expected lists in signInReplies_data() follow this order line by line, and callbacks()
    // takes the last entry to look at the open id. Keep Login_OpenId at the end when adding a
    // field.
    return {
        QStringLiteral("User_Id=%1").arg(Var_Basic::User_Id),
        QStringLiteral("User_Session=%1").arg(Var_Basic::User_Session),
        QStringLiteral("User_Name=%1").arg(Var_Basic::User_Name),
        QStringLiteral("User_Password=%1").arg(Var_Basic::User_Password),
        QStringLiteral("Login_Has_First=%1").arg(Var_Basic::Login_Has_First),
        QStringLiteral("Login_OpenId=%1").arg(Var_Basic::Login_OpenId),
    };
}

// The fields filled from a GetUInfo reply, in the order the expected lists of
// userRecordReply_data() use. The comparison is by position, so a field added here needs a line at
// the same place in each of those rows.
QStringList userRecord()
{
    return {
        QStringLiteral("User_NickName=%1").arg(Var_Basic::User_NickName),
        QStringLiteral("User_Sex=%1").arg(Var_Basic::User_Sex),
        QStringLiteral("User_Age=%1").arg(Var_Basic::User_Age),
        QStringLiteral("User_Phone=%1").arg(Var_Basic::User_Phone),
        QStringLiteral("User_Email=%1").arg(Var_Basic::User_Email),
        QStringLiteral("User_Birthday=%1").arg(Var_Basic::User_Birthday),
        QStringLiteral("User_Grade_Id=%1").arg(Var_Basic::User_Grade_Id),
        QStringLiteral("User_Grace_Semester=%1").arg(Var_Basic::User_Grace_Semester),
        QStringLiteral("User_StudyTime=%1").arg(Var_Basic::User_StudyTime),
        QStringLiteral("Set_Exam_DoNum=%1").arg(Var_Basic::Set_Exam_DoNum),
        QStringLiteral("User_Name_CanChange=%1").arg(Var_Basic::User_Name_CanChange),
        QStringLiteral("User_Information_TipsChange=%1").arg(Var_Basic::User_Information_TipsChange),
    };
}

// What the callbacks saw, each time they ran.
struct Outcome
{
    // Counted rather than flagged, so a callback that runs twice shows up as 2 instead of passing
    // for one.
    int successes = 0;
    int failures = 0;
    // Written by the failure callback alone; it stays 0 after a success, which is what the success
    // rows of callbacks_data() expect.
    int failureType = 0;
    // Snapshots taken inside the callback. They show what a screen would find at that moment,
    // which a look at Var_Basic after the wait could not tell.
    QStringList stateSeen;
    QStringList recordSeen;
    // Waiting on the sum ends with either outcome, so a failure where success was expected is
    // reported by the next comparison at once and not after the whole WaitMs.
    int calls() const { return successes + failures; }
};

} // namespace

// Lets the test tables hold Kind as a column type. The macro has to stand at global scope, hence
// its place after the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestSignInRequests : public QObject, private RequestFixture<Outcome>
{
    Q_OBJECT

private slots:
    // Qt Test calls these by name: initTestCase() once, init() and cleanup() around every data
    // row, and a slot ending in _data just to fill the table of the test it is named after.
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();
    void startTakesSessionWhenBuilt();

    void signInReplies_data();
    void signInReplies();
    void userRecordReply_data();
    void userRecordReply();
    void versionReply_data();
    void versionReply();

    void callbacks_data();
    void callbacks();

    void loginOtherSecondFails_data();
    void loginOtherSecondFails();
    void loginOtherFirstFails();

    void contextGone_data();
    void contextGone();
    void unheardCompletion_data();
    void unheardCompletion();

private:
    // Builds the request of that kind; LoginOther uses QQ and the code given.
    QObject *start(Kind kind, Outcome *outcome, QObject *context = nullptr, int type = 1,
                   const QString &code = QStringLiteral("c0"), QString *upData = nullptr);
};

void TestSignInRequests::initTestCase()
{
    using TestSupport::Device;
    // The guest rows of signInReplies_data() expect this password in User_Password. Were it empty,
    // they could not tell a password taken from the settings from a field that was merely cleared,
    // so the run stops here instead.
    TestSupport::setUpDevices(Device::Settings | Device::BackKey);
    QVERIFY(!Settings::current().guestPassword.isEmpty());
}

// Runs before every row. The request classes write to the statics of Var_Basic, so each one a test
// compares is set again here and no row depends on what the one before it left behind.
void TestSignInRequests::init()
{
    // No shell here, which would send requests of its own: the address is
    // set as the shell would set it.
    QVERIFY(setUp(TimeoutMs));

    Var_Basic::System_Type = 1;
    // Zero lets the callbacks through; unheardCompletion() sets it to 1 to silence them.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // Cleared so that a type seen in a failure callback was set during this row and is not left
    // over from an earlier one.
    Var_Basic::Net_Failure_Type = 0;
    // Values no reply below carries, so a field left alone shows.
    Var_Basic::User_Id = 9;
    Var_Basic::User_Session = QStringLiteral("old-ss");
    // Markup characters and, in the password, Chinese text: the wire rows can only match if the
    // request escapes them and keeps the encoding.
    Var_Basic::User_Name = QStringLiteral("tom&jerry<1>");
    Var_Basic::User_Password = QStringLiteral("密码<&>");
    // Neither 0 nor 1, the two values the sign-in rows expect, so both are seen to be written.
    Var_Basic::Login_Has_First = 7;
    Var_Basic::Login_OpenId = QStringLiteral("oid-1");
    Var_Basic::Version_Net = QStringLiteral("old-version");
    Var_Basic::Version_Net_Address = QStringLiteral("old-url");
    Var_Basic::User_NickName = QStringLiteral("old");
    Var_Basic::User_Sex = 9;
    Var_Basic::User_Age = 9;
    Var_Basic::User_Phone = QStringLiteral("old");
    Var_Basic::User_Email = QStringLiteral("old");
    Var_Basic::User_Birthday = QStringLiteral("old");
    Var_Basic::User_Grade_Id = 9;
    Var_Basic::User_Grace_Semester = 9;
    Var_Basic::User_StudyTime = 9;
    Var_Basic::Set_Exam_DoNum = 9;
    Var_Basic::User_Name_CanChange = 9;
    Var_Basic::User_Information_TipsChange = 9;
}

// Some tests return while a request is still under way, as wire() does once the service has
// received it. Waiting here keeps a late reply from writing into the state of the next row.
void TestSignInRequests::cleanup()
{
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

// The callbacks keep the outcome as a bare pointer, so it must live until the request has ended.
// Type and code reach the LoginOther request alone. The two version requests take no callbacks, so
// the outcome given with them stays at zero.
QObject *TestSignInRequests::start(Kind kind, Outcome *outcome, QObject *context, int type, const QString &code,
                                   QString *upData)
{
    auto success = [outcome] {
        ++outcome->successes;
        outcome->stateSeen = signInState();
        outcome->recordSeen = userRecord();
    };
    auto failure = [outcome] {
        ++outcome->failures;
        // Read inside the callback because the type is one global shared by the requests; a later
        // request could have changed it by the time the test looks.
        outcome->failureType = Var_Basic::Net_Failure_Type;
        outcome->stateSeen = signInState();
        outcome->recordSeen = userRecord();
    };
    // Generic because str_UpData is a member of the concrete request classes and cannot be read
    // through the QObject pointer that start() returns. The text is copied right after
    // construction, as the request deletes itself when done and must not be read later.
    auto keep = [this, upData](auto *request) {
        if (upData)
            *upData = request->str_UpData;
        // The fixture's list of requests started in this row; one that bypassed start() would be
        // missing from it.
        m_requests.append(request);
        return request;
    };
    // Each request starts itself from its constructor, so building it is all there is to do and
    // the state it reads from Var_Basic has to be set before this call.
    switch (kind) {
    case Kind::Login: return keep(new Net_Login(success, failure, context));
    case Kind::OpenId: return keep(new Net_OpenId_Login(success, failure, context));
    case Kind::Stroll: return keep(new Net_Stroll(success, failure, context));
    case Kind::Start: return keep(new Net_Start(success, failure, context));
    case Kind::LoginOther: return keep(new Net_Login_Other(type, code, success, failure, context));
    case Kind::Version: return keep(new Net_Version(context));
    case Kind::VersionUpData: return keep(new Net_VersionUpData(context));
    }
    return nullptr;
}

// Each row gives the same request twice: as the escaped text and as the values the service reads
// out of it. Both are needed, since a text escaped twice or not at all could be wrong in one and
// look right in the other.
void TestSignInRequests::wire_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("systemType");
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");   // the request text, escaped
    QTest::addColumn<QStringList>("fields"); // as the service reads them

    // The name and password set in init(), escaped as XML: & becomes &amp; and < becomes &lt;. The
    // list after it holds the same two values unescaped.
    const QString userFields = QStringLiteral("<username>tom&amp;jerry&lt;1&gt;</username>"
                                              "<password>密码&lt;&amp;&gt;</password>");
    const QStringList userRead{QStringLiteral("username=tom&jerry<1>"), QStringLiteral("password=密码<&>")};
    // Flags by system type, indexed with type - 1. System type 2, for example, takes index 1 and
    // expects flag 1 for PCLogin, 5 for PCReg and 0 for ST_Vupd.
    const int loginFlags[] = {4, 1, 1};
    const int regFlags[] = {4, 5, 6};
    const int updateFlags[] = {2, 0, 1};
    for (int type = 1; type <= 3; ++type) {
        const int login = loginFlags[type - 1];
        QTest::addRow("PCLogin, system type %d", type)
            << Kind::Login << type << 0 << QString()
            << QStringLiteral("<user.PCLogin>%1<flag>%2</flag></user.PCLogin>").arg(userFields).arg(login)
            << (userRead + QStringList{QStringLiteral("flag=%1").arg(login)});
        const int reg = regFlags[type - 1];
        // The guest registration sends its name, password and email tags empty even though init()
        // has filled in User_Name and User_Password: those belong to an earlier account and must
        // not go out with it.
        QTest::addRow("PCReg guest, system type %d", type)
            << Kind::Stroll << type << 0 << QString()
            << QStringLiteral("<user.PCReg><username></username><password></password><email></email>"
                              "<autoreg>1</autoreg><flag>%1</flag></user.PCReg>")
                   .arg(reg)
            << QStringList{QStringLiteral("username="), QStringLiteral("password="), QStringLiteral("email="),
                           QStringLiteral("autoreg=1"), QStringLiteral("flag=%1").arg(reg)};
        const int update = updateFlags[type - 1];
        QTest::addRow("ST_Vupd, system type %d", type)
            << Kind::VersionUpData << type << 0 << QString()
            << QStringLiteral("<user.ST_Vupd><flag>%1</flag></user.ST_Vupd>").arg(update)
            << QStringList{QStringLiteral("flag=%1").arg(update)};
    }
    QTest::newRow("CG_Openidck")
        << Kind::OpenId << 1 << 0 << QString()
        << QStringLiteral("<user.CG_Openidck><openid>oid-1</openid></user.CG_Openidck>")
        << QStringList{QStringLiteral("openid=oid-1")};
    // The uid tag carries the session, not the user id: the expected value is old-ss while User_Id
    // is 9.
    QTest::newRow("GetUInfo")
        << Kind::Start << 1 << 0 << QString()
        << QStringLiteral("<user.GetUInfo><uid>old-ss</uid></user.GetUInfo>")
        << QStringList{QStringLiteral("uid=old-ss")};
    QTest::newRow("GetVersionSS")
        << Kind::Version << 1 << 0 << QString()
        << QStringLiteral("<user.GetVersionSS><type>0</type></user.GetVersionSS>")
        << QStringList{QStringLiteral("type=0")};
    // The code goes out whole, with the "&state=x" behind it, and is escaped for XML rather than
    // encoded as part of an address. Cutting it at the & would fail this row.
    QTest::newRow("CG_GetSession QQ, code from the page")
        << Kind::LoginOther << 1 << 1 << QStringLiteral("a&b<c>码=1&state=x")
        << QStringLiteral("<user.CG_GetSession><code>a&amp;b&lt;c&gt;码=1&amp;state=x</code>"
                          "<type>1</type></user.CG_GetSession>")
        << QStringList{QStringLiteral("code=a&b<c>码=1&state=x"), QStringLiteral("type=1")};
    // The system type is 2 here as well, but the type tag follows the login type given to the
    // constructor; the row above has 1 for both.
    QTest::newRow("CG_GetSession Weibo")
        << Kind::LoginOther << 2 << 2 << QStringLiteral("W1")
        << QStringLiteral("<user.CG_GetSession><code>W1</code><type>2</type></user.CG_GetSession>")
        << QStringList{QStringLiteral("code=W1"), QStringLiteral("type=2")};
}

void TestSignInRequests::wire()
{
    QFETCH(Kind, kind);
    QFETCH(int, systemType);
    QFETCH(int, loginType);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    // Set before start(), because the request text with its flag is already complete when the
    // constructor returns.
    Var_Basic::System_Type = systemType;
    Var_Basic::Login_OpenId = QStringLiteral("oid-1");

    QString upData;
    start(kind, outcome(), nullptr, loginType, code, &upData);
    // Compared first as built and again below as received, so a failure tells whether the text was
    // put together wrongly or changed on its way.
    QCOMPARE(upData, text);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 1, WaitMs);
    const RecordedRequest request = m_service->requests().first();
    QCOMPARE(request.tag, tagOf(kind));
    QCOMPARE(request.rawXml, text);
    // The lines come in the order of the fields in the request, so a changed order fails here too.
    QCOMPARE(TestSupport::fieldLines(request), fields);
}

// The session is read in the constructor, not when the request leaves. A sign-in that replaces
// User_Session in between does not alter a request already built.
void TestSignInRequests::startTakesSessionWhenBuilt()
{
    m_service->script(QStringLiteral("user.GetUInfo"), StandInReply::success());
    Var_Basic::User_Session = QStringLiteral("s-built");
    Outcome *result = outcome();
    start(Kind::Start, result);
    // Changed before control returns to the event loop, which is the earliest point at which
    // another part of the program could do so.
    Var_Basic::User_Session = QStringLiteral("s-later");
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(TestSupport::fieldLines(m_service->requests().first()), QStringList{QStringLiteral("uid=s-built")});
}

// Every row ends in success, even with an empty reply. Missing fields are not an error: they
// overwrite the old values with 0 or an empty string, so User_Id goes from 9 to 0 and the session
// from old-ss to nothing.
void TestSignInRequests::signInReplies_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reply"); // fields of the (last) reply
    QTest::addColumn<QStringList>("state");

    // The escaped session must arrive as ss&7; 77, ss&7 and 1 all differ from the values set in
    // init().
    const QString full = QStringLiteral("<uid>77</uid><ssid>ss&amp;7</ssid><firstlogin>1</firstlogin>");
    const QString name = QStringLiteral("User_Name=tom&jerry<1>");
    const QString password = QStringLiteral("User_Password=密码<&>");
    const QString guest = QStringLiteral("User_Password=") + Settings::current().guestPassword;
    const QStringList signedIn{QStringLiteral("User_Id=77"), QStringLiteral("User_Session=ss&7"), name, password,
                               QStringLiteral("Login_Has_First=1")};
    // Name and password stay as the user entered them, since these sign-ins do not take them from
    // the reply.
    const QStringList missing{QStringLiteral("User_Id=0"), QStringLiteral("User_Session="), name, password,
                              QStringLiteral("Login_Has_First=0")};
    const QString oldId = QStringLiteral("Login_OpenId=oid-1");
    const QString newId = QStringLiteral("Login_OpenId=oid-new");

    QTest::newRow("PCLogin") << Kind::Login << full << (signedIn + QStringList{oldId});
    QTest::newRow("PCLogin, fields missing") << Kind::Login << QString() << (missing + QStringList{oldId});
    QTest::newRow("CG_Openidck") << Kind::OpenId << full << (signedIn + QStringList{oldId});
    QTest::newRow("CG_Openidck, fields missing") << Kind::OpenId << QString() << (missing + QStringList{oldId});
    // The open id is the new one in both LoginOther rows, even when the last reply is empty,
    // because it comes with the first reply.
    QTest::newRow("CG_SessionCk") << Kind::LoginOther << full << (signedIn + QStringList{newId});
    QTest::newRow("CG_SessionCk, fields missing")
        << Kind::LoginOther << QString() << (missing + QStringList{newId});
    // A guest always goes to the first-login form, and the reply's password is not read.
    QTest::newRow("PCReg guest")
        << Kind::Stroll
        << QStringLiteral("<uid>78</uid><ssid>g1</ssid><username>游客&amp;1</username>"
                          "<password>not-this</password><firstlogin>0</firstlogin>")
        << QStringList{QStringLiteral("User_Id=78"), QStringLiteral("User_Session=g1"),
                       QStringLiteral("User_Name=游客&1"), guest, QStringLiteral("Login_Has_First=1"), oldId};
    // The name is emptied as the session is, but the guest password and the first-login mark do
    // not depend on the reply and are set all the same.
    QTest::newRow("PCReg guest, fields missing")
        << Kind::Stroll << QString()
        << QStringList{QStringLiteral("User_Id=0"), QStringLiteral("User_Session="), QStringLiteral("User_Name="),
                       guest, QStringLiteral("Login_Has_First=1"), oldId};
}

void TestSignInRequests::signInReplies()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reply);
    QFETCH(QStringList, state);
    // The two-step sign-in needs a first reply that succeeds before the row's own reply can be
    // used, so that one is given to the second tag.
    if (kind == Kind::LoginOther) {
        m_service->script(QStringLiteral("user.CG_GetSession"),
                          StandInReply::success(QStringLiteral("<session>S1</session><openid>oid-new</openid>")));
        m_service->script(QStringLiteral("user.CG_SessionCk"), StandInReply::success(reply));
    } else {
        m_service->script(tagOf(kind), StandInReply::success(reply));
    }
    Outcome *result = outcome();
    // Guarded, because the request deletes itself; the pointer turning null is how the test sees
    // that it has ended.
    QPointer<QObject> request = start(kind, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(result->stateSeen, state); // copied before the callback ran
    // Looked at once more after the callback, so a value changed or put back afterwards is
    // noticed.
    QCOMPARE(signInState(), state);
    QTRY_VERIFY(request.isNull());
}

// The reply's field names differ from those they end up in: tel goes to User_Phone, nianji to
// User_Grade_Id, updown to User_Grace_Semester, cntpertime to Set_Exam_DoNum, passupd to
// User_Name_CanChange and prompt to User_Information_TipsChange.
void TestSignInRequests::userRecordReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("record");

    QTest::newRow("every field")
        << QStringLiteral("<nickname>小明&amp;&lt;b&gt;</nickname><sex>2</sex><age>8</age><tel>13800000000</tel>"
                          "<email>a@b.cn</email><birthday>2016-05-01</birthday><nianji>3</nianji>"
                          "<updown>2</updown><todaytime>45</todaytime><cntpertime>10</cntpertime>"
                          "<passupd>1</passupd><prompt>1</prompt>")
        << QStringList{QStringLiteral("User_NickName=小明&<b>"), QStringLiteral("User_Sex=2"),
                       QStringLiteral("User_Age=8"), QStringLiteral("User_Phone=13800000000"),
                       QStringLiteral("User_Email=a@b.cn"), QStringLiteral("User_Birthday=2016-05-01"),
                       QStringLiteral("User_Grade_Id=3"), QStringLiteral("User_Grace_Semester=2"),
                       QStringLiteral("User_StudyTime=45"), QStringLiteral("Set_Exam_DoNum=10"),
                       QStringLiteral("User_Name_CanChange=1"), QStringLiteral("User_Information_TipsChange=1")};
    // Everything but todaytime is present, so the 0 in User_StudyTime, which was 9, comes from
    // that one missing field and not from an empty reply.
    QTest::newRow("no todaytime: none today")
        << QStringLiteral("<nickname>n</nickname><sex>1</sex><age>7</age><tel>t</tel><email>e</email>"
                          "<birthday>b</birthday><nianji>0</nianji><updown>1</updown><cntpertime>5</cntpertime>"
                          "<passupd>0</passupd><prompt>0</prompt>")
        << QStringList{QStringLiteral("User_NickName=n"), QStringLiteral("User_Sex=1"), QStringLiteral("User_Age=7"),
                       QStringLiteral("User_Phone=t"), QStringLiteral("User_Email=e"),
                       QStringLiteral("User_Birthday=b"), QStringLiteral("User_Grade_Id=0"),
                       QStringLiteral("User_Grace_Semester=1"), QStringLiteral("User_StudyTime=0"),
                       QStringLiteral("Set_Exam_DoNum=5"), QStringLiteral("User_Name_CanChange=0"),
                       QStringLiteral("User_Information_TipsChange=0")};
    // An empty but successful reply clears the whole record; nothing of the previous user is kept.
    QTest::newRow("no fields")
        << QString()
        << QStringList{QStringLiteral("User_NickName="), QStringLiteral("User_Sex=0"), QStringLiteral("User_Age=0"),
                       QStringLiteral("User_Phone="), QStringLiteral("User_Email="), QStringLiteral("User_Birthday="),
                       QStringLiteral("User_Grade_Id=0"), QStringLiteral("User_Grace_Semester=0"),
                       QStringLiteral("User_StudyTime=0"), QStringLiteral("Set_Exam_DoNum=0"),
                       QStringLiteral("User_Name_CanChange=0"), QStringLiteral("User_Information_TipsChange=0")};
}

void TestSignInRequests::userRecordReply()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, record);
    m_service->script(QStringLiteral("user.GetUInfo"), StandInReply::success(reply));
    Outcome *result = outcome();
    start(Kind::Start, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    // The first comparison shows that the record was complete when the callback ran, the second
    // that it stayed so.
    QCOMPARE(result->recordSeen, record);
    QCOMPARE(userRecord(), record);
}

void TestSignInRequests::versionReply_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("address");
    // The address must come out with a plain &. The importance field is part of the reply, but no
    // column looks at it.
    QTest::newRow("newer version")
        << StandInReply::success(QStringLiteral("<version>4V0.2.1</version><url>http://dl.example/a?x=1&amp;y=2</url>"
                                                "<importance>1</importance>"))
        << QStringLiteral("4V0.2.1") << QStringLiteral("http://dl.example/a?x=1&y=2");
    // A failed check leaves the version and address found before it, here the ones set in init(),
    // rather than clearing them as an empty sign-in reply does.
    QTest::newRow("refused: ignored") << StandInReply::refused(QStringLiteral("no")) << QStringLiteral("old-version")
                                      << QStringLiteral("old-url");
    QTest::newRow("unreadable: ignored") << StandInReply::garbage() << QStringLiteral("old-version")
                                         << QStringLiteral("old-url");
}

void TestSignInRequests::versionReply()
{
    QFETCH(StandInReply, reply);
    QFETCH(QString, version);
    QFETCH(QString, address);
    // Scripted before the request is built, so the reply is in place whenever the request arrives.
    m_service->script(QStringLiteral("user.GetVersionSS"), reply);
    QPointer<QObject> request = start(Kind::Version, outcome());
    // It reports to nobody; it is done once it has deleted itself.
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), WaitMs);
    QCOMPARE(Var_Basic::Version_Net, version);
    QCOMPARE(Var_Basic::Version_Net_Address, address);
}

// Five kinds with five endings each make 25 rows. The types are 1 for a refusal by the service, 2
// for a reply that cannot be read, 3 for a connection that fails and 4 for no answer in time.
void TestSignInRequests::callbacks_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<int>("failureType"); // 0: success

    // One reply serves all kinds: uid and ssid for the sign-ins, session and openid for the first
    // step of LoginOther. Its openid equals the one from init() on purpose, so a successful
    // LoginOther leaves the value that the last check of callbacks() expects.
    const StandInReply done = StandInReply::success(
        QStringLiteral("<uid>5</uid><ssid>s5</ssid><session>S5</session><openid>oid-1</openid>"));
    const QList<Kind> kinds{Kind::Login, Kind::OpenId, Kind::Stroll, Kind::Start, Kind::LoginOther};
    for (Kind kind : kinds) {
        // Kept in a variable because the row names below take a pointer into it.
        const QByteArray tag = tagOf(kind).toLatin1();
        QTest::addRow("%s: success", tag.constData()) << kind << done << false << 0;
        QTest::addRow("%s: refused", tag.constData())
            << kind << StandInReply::refused(QStringLiteral("no")) << false << 1;
        QTest::addRow("%s: unreadable", tag.constData()) << kind << StandInReply::garbage() << false << 2;
        // The reply here is only a filler for the column; with the port closed, the request never
        // reaches the service that would give it.
        QTest::addRow("%s: connection refused", tag.constData()) << kind << done << true << 3;
        QTest::addRow("%s: time-out", tag.constData()) << kind << StandInReply::neverAnswer() << false << 4;
    }
}

void TestSignInRequests::callbacks()
{
    QFETCH(Kind, kind);
    QFETCH(StandInReply, reply);
    QFETCH(bool, closedPort);
    QFETCH(int, failureType);
    m_service->script(tagOf(kind), reply);
    // LoginOther gets the same reply for both steps. With success it passes through both; with a
    // refusal, an unreadable reply or silence it already ends at the first, and the second step's
    // failures have a test of their own.
    m_service->script(QStringLiteral("user.CG_SessionCk"), reply);
    if (closedPort) {
        // Listening first yields a real port number on this machine. The service is destroyed at
        // the end of the block, which leaves an address that refuses connections at once instead
        // of running into the time-out.
        StandInService closed(Settings::current());
        QVERIFY(closed.listen());
        Var_Basic::Net_Address = closed.apiUrl();
    } // nobody listens there any more

    Outcome *result = outcome();
    QPointer<QObject> request = start(kind, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QTRY_VERIFY(request.isNull()); // done: nothing more can call back
    // Counted again after the request is gone: a second callback between the first one and the
    // deletion would make this 2.
    QCOMPARE(result->calls(), 1);
    QCOMPARE(result->successes, failureType == 0 ? 1 : 0);
    QCOMPARE(result->failureType, failureType);
    // Only the open-id sign-in forgets the open id, and on every failure, before it reports.
    const bool forgets = kind == Kind::OpenId && failureType != 0;
    // The last line of the snapshot is the open id as the callback saw it, so clearing it only
    // after reporting would fail here.
    QCOMPARE(result->stateSeen.last(), forgets ? QStringLiteral("Login_OpenId=") : QStringLiteral("Login_OpenId=oid-1"));
}

void TestSignInRequests::loginOtherSecondFails_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("failureType");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no")) << 1;
    QTest::newRow("time-out") << StandInReply::neverAnswer() << 4;
}

void TestSignInRequests::loginOtherSecondFails()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, failureType);
    // The session travels through two conversions: se&amp;ss&lt;1 is read as se&ss<1 and has to be
    // escaped again for the second request, where the text is compared below.
    m_service->script(QStringLiteral("user.CG_GetSession"),
                      StandInReply::success(QStringLiteral("<session>se&amp;ss&lt;1</session><openid>oid-new</openid>")));
    m_service->script(QStringLiteral("user.CG_SessionCk"), reply);
    Outcome *result = outcome();
    start(Kind::LoginOther, result, nullptr, 2, QStringLiteral("W9"));

    // The second request goes out only once the first reply is in, so its place in the list is 1.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 2, WaitMs);
    const RecordedRequest second = m_service->requests().at(1);
    QCOMPARE(second.tag, QStringLiteral("user.CG_SessionCk"));
    QCOMPARE(second.rawXml, QStringLiteral("<user.CG_SessionCk><qelvxssid>se&amp;ss&lt;1</qelvxssid></user.CG_SessionCk>"));
    QCOMPARE(TestSupport::fieldLines(second), QStringList{QStringLiteral("qelvxssid=se&ss<1")});
    // Taken at once, while the second request is out.
    QCOMPARE(Var_Basic::Login_OpenId, QStringLiteral("oid-new"));

    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    QCOMPARE(result->failureType, failureType);
    // Unlike the open-id sign-in, a failure in the second step does not take the new id back. The
    // session is left as it was, since only the second reply would have replaced it.
    QCOMPARE(Var_Basic::Login_OpenId, QStringLiteral("oid-new"));
    QCOMPARE(Var_Basic::User_Session, QStringLiteral("old-ss"));
}

void TestSignInRequests::loginOtherFirstFails()
{
    m_service->script(QStringLiteral("user.CG_GetSession"), StandInReply::refused(QStringLiteral("bad code")));
    // Given a good reply so that a second step sent by mistake would run through normally and be
    // seen by the checks below.
    m_service->script(QStringLiteral("user.CG_SessionCk"), StandInReply::success());
    Outcome *result = outcome();
    start(Kind::LoginOther, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    QCOMPARE(result->failureType, 1);
    // A second request would have switched the key off again.
    QCOMPARE(Ass_Android_Back::int_Android_Status, 1);

    // A later request has reached the service; nothing else came before it.
    start(Kind::Version, outcome());
    // Two requests are expected: the refused first step and this one. A second step sent in
    // between would take place 1, where the tag is checked.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 2, WaitMs);
    QCOMPARE(m_service->requests().at(1).tag, QStringLiteral("user.GetVersionSS"));
    QCOMPARE(Var_Basic::Login_OpenId, QStringLiteral("oid-1"));
}

// The count is what the service should have received by the end. For LoginOther it is 1 and not 2,
// since the second step is dropped when the screen is gone.
void TestSignInRequests::contextGone_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("requests");
    QTest::newRow("PCLogin") << Kind::Login << 1;
    QTest::newRow("CG_Openidck") << Kind::OpenId << 1;
    QTest::newRow("GetVersionSS") << Kind::Version << 1;
    QTest::newRow("CG_GetSession: no second step") << Kind::LoginOther << 1;
}

void TestSignInRequests::contextGone()
{
    QFETCH(Kind, kind);
    QFETCH(int, requests);
    // A refusal for the open-id sign-in, which would otherwise forget the id.
    const StandInReply reply =
        kind == Kind::OpenId
            ? StandInReply::refused(QStringLiteral("no"))
            : StandInReply::success(QStringLiteral("<uid>5</uid><ssid>s5</ssid><session>S5</session>"
                                                   "<openid>oid-5</openid><version>9</version>"));
    // The 100 ms keep the exchange open past the deletion of the screen, and lie well inside the
    // 400 ms time-out, so the reply really arrives and the row is not just another time-out.
    m_service->script(tagOf(kind), reply.delayed(100));
    m_service->script(QStringLiteral("user.CG_SessionCk"), StandInReply::success());
    const QStringList before = signInState();

    auto *screen = new QObject;
    Outcome *result = outcome();
    QPointer<QObject> request = start(kind, result, screen);
    // Deleted straight after the start, while the reply is still to come, as when a pupil leaves a
    // screen that is loading.
    delete screen;
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), WaitMs);
    // The exchange still completes: the key comes back on.
    QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs);

    // Any later request reaches the service after whatever this one sent.
    start(Kind::VersionUpData, outcome());
    // One more than the row's count for the ST_Vupd request just sent: 1 + 1 gives 2, and a stray
    // second step would make it 3.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), requests + 1, WaitMs);
    QCOMPARE(m_service->requests().last().tag, QStringLiteral("user.ST_Vupd"));
    QCOMPARE(result->calls(), 0);
    QCOMPARE(signInState(), before);
    // This is the check that matters for GetVersionSS, which has no callbacks to count: the reply
    // held version 9, and it must not have been copied.
    QCOMPARE(Var_Basic::Version_Net, QStringLiteral("old-version"));
}

void TestSignInRequests::unheardCompletion_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("PCLogin") << Kind::Login;
    QTest::newRow("CG_GetSession") << Kind::LoginOther;
    QTest::newRow("GetUInfo") << Kind::Start;
}

void TestSignInRequests::unheardCompletion()
{
    // After a sign-in elsewhere the transport calls nobody; the request still ends.
    QFETCH(Kind, kind);
    m_service->script(tagOf(kind), StandInReply::success(QStringLiteral("<uid>5</uid><session>S5</session>")));
    // Set before the start and reset by init() for the next row.
    Var_Basic::User_HasLoader_InOtherPlace = 1;
    const QStringList before = signInState();
    Outcome *result = outcome();
    QPointer<QObject> request = start(kind, result);
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), WaitMs);
    QCOMPARE(result->calls(), 0);
    // For CG_GetSession this also shows that the chain stops: the reply did hold a session, yet no
    // second request follows from it.
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(signInState(), before);
}

// Runs the tests with a plain core application. The requests need its event loop, but nothing here
// needs a display.
QTEST_GUILESS_MAIN(TestSignInRequests)
#include "tst_signin_requests.moc"
