// The registration, profile and grade requests and the first-login save
// against the stand-in service over loopback: what each sends, what it
// stores in Var_Basic and when, its failures, and the save's chain.
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Net/Net_JugeUserName.h"
#include "Public/Net/Net_Register.h"
#include "Public/Net/Net_Register_Over.h"
#include "Public/Net/Net_Set_Information.h"
#include "Public/Net/Net_Set_StudyGrade.h"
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

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Given to the fixture's setUp() as the request timeout. Rows that use StandInReply::neverAnswer()
// run into it for real, so raising it lengthens those rows.
constexpr int TimeoutMs = 400;
// 400 * 10 = 4000 ms. It has to stay well above TimeoutMs: a save whose last step is never
// answered ends only after that timeout, and the test must still be waiting then.
constexpr int WaitMs = TimeoutMs * 10;

// Chooses which request start() builds. The wire rows carry it as a column; the effect tests each
// fix one.
enum class Kind { Information, Grade, JugeUserName, Register, RegisterOver };

// Typed by a user: escaped on the way, the same text at the service.
const QString Typed = QStringLiteral("小&<b>😀");
// Only the markup characters change: & becomes &amp;amp; and the angle brackets become &amp;lt;
// and &amp;gt;. The Chinese character and the emoji, which lies outside the 16-bit range, go as
// they are.
const QString TypedEscaped = QStringLiteral("小&amp;&lt;b&gt;😀");

// Snapshot of the eight profile fields as "name=value" text, so that one QCOMPARE covers them all
// and names the one that differs. Lists compare by position, so the order here must match the list
// in oldRecordWith().
QStringList userRecord()
{
    return {
        QStringLiteral("User_NickName=%1").arg(Var_Basic::User_NickName),
        QStringLiteral("User_Sex=%1").arg(Var_Basic::User_Sex),
        QStringLiteral("User_Age=%1").arg(Var_Basic::User_Age),
        QStringLiteral("User_Phone=%1").arg(Var_Basic::User_Phone),
        QStringLiteral("User_Birthday=%1").arg(Var_Basic::User_Birthday),
        QStringLiteral("User_Email=%1").arg(Var_Basic::User_Email),
        QStringLiteral("User_Grade_Id=%1").arg(Var_Basic::User_Grade_Id),
        QStringLiteral("User_Grace_Semester=%1").arg(Var_Basic::User_Grace_Semester),
    };
}

// The same kind of snapshot for the sign-in fields. registerEffects_data() writes its expected
// lists out by hand in this order, so a field added here has to be added there too.
QStringList signInState()
{
    return {
        QStringLiteral("User_Id=%1").arg(Var_Basic::User_Id),
        QStringLiteral("User_Session=%1").arg(Var_Basic::User_Session),
        QStringLiteral("User_Name=%1").arg(Var_Basic::User_Name),
        QStringLiteral("User_Password=%1").arg(Var_Basic::User_Password),
        QStringLiteral("Login_Has_First=%1").arg(Var_Basic::Login_Has_First),
    };
}

// The record of init(), with some entries replaced ("User_Sex=1", ...).
QStringList oldRecordWith(const QStringList &changes)
{
    // Qt Test runs a data function before init(), so the old values cannot be read from Var_Basic
    // when rows are built. They are literals instead and must be kept equal to what init()
    // assigns.
    const QStringList old{
        QStringLiteral("User_NickName=old"), QStringLiteral("User_Sex=9"),        QStringLiteral("User_Age=99"),
        QStringLiteral("User_Phone=old"),    QStringLiteral("User_Birthday=old"), QStringLiteral("User_Email=old"),
        QStringLiteral("User_Grade_Id=9"),   QStringLiteral("User_Grace_Semester=9"),
    };
    QStringList record = old;
    for (const QString &change : changes) {
        // The "=" stays in the key so that it matches a whole name and not the start of a longer
        // one: "User_Sex=1" gives "User_Sex=", which finds "User_Sex=9" and replaces it in place,
        // keeping the order.
        const QString key = change.section(u'=', 0, 0) + u'=';
        const auto at = std::find_if(record.begin(), record.end(),
                                     [&key](const QString &entry) { return entry.startsWith(key); });
        if (at != record.end())
            *at = change;
        else
            record.append(change); // a misspelt key shows in the comparison
    }
    return record;
}

// "tag: name=value, ..." of each request, in order.
QStringList wireOf(const QList<RecordedRequest> &requests)
{
    // One line per request, for example "user.PCEditSex: uid=s-built, sex=1". The fields come from
    // the request as the service parsed it, so escapes are already undone here.
    QStringList lines;
    for (const RecordedRequest &request : requests) {
        lines.append(request.tag + u": " + TestSupport::fieldLines(request).join(u", "));
    }
    return lines;
}

// For tests where only the sequence of requests matters, not their fields.
QStringList tagsOf(const QList<RecordedRequest> &requests)
{
    QStringList tags;
    for (const RecordedRequest &request : requests)
        tags.append(request.tag);
    return tags;
}

// The profile to send, without callbacks; start() adds those. Sex 1 and age 9 differ from the 9
// and 99 that init() puts in Var_Basic, so a stored value can be told from an untouched one.
ProfileUpdateData profile(const QString &phone, const QString &birthday, const QString &email)
{
    ProfileUpdateData data;
    data.nickname = Typed;
    data.sex = 1;
    data.age = 9;
    data.phone = phone;
    data.birthday = birthday;
    data.email = email;
    return data;
}

// What the callbacks saw, each time they ran.
struct Outcome
{
    int successes = 0;
    // Counted, not flagged, so that a callback that runs twice, or a success followed by a
    // failure, shows up when a test checks calls() again at its end.
    int failures = 0;
    // Var_Basic::Net_Failure_Type as it stood inside the callback. The rows below expect 0 for
    // success, 1 for a refusal, 2 for an unreadable reply, 3 for no server and 4 for a timeout.
    int failureType = 0;
    QString errorMessage; // Net_JugeUserName's, read in its callback
    // Both snapshots are taken inside the callback. Comparing them with the expected state proves
    // that the request had stored its values before it reported, which a look at Var_Basic
    // afterwards could not.
    QStringList recordSeen;
    QStringList stateSeen;
    int calls() const { return successes + failures; }
};

} // namespace

// Lets the type travel through addColumn and QFETCH. The macro specialises a Qt template, so it
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(ProfileUpdateData)

class TestProfileRequests : public QObject, private RequestFixture<Outcome>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();

    void informationEffects_data();
    void informationEffects();
    void informationStoredBeforeSex();
    void gradeEffects_data();
    void gradeEffects();
    void registerEffects_data();
    void registerEffects();
    void errorMessage_data();
    void errorMessage();

    void saveChain_data();
    void saveChain();
    void saveContextGone();
    void saveUnheard();

private:
    // Builds the request; the first-login save chooses "三年级下".
    QObject *start(Kind kind, Outcome *outcome, const ProfileUpdateData &data = profile({}, {}, {}),
                   QObject *context = nullptr);
    // Sends one more request and waits for it: what came before it is all
    // that was sent.
    QList<RecordedRequest> requestsBeforeMarker();
};

void TestProfileRequests::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey);
}

void TestProfileRequests::init()
{
    // First, and checked: a failure here makes Qt Test skip the test function, which could do
    // nothing useful without the service.
    QVERIFY(setUp(TimeoutMs));

    // The value that decides the flag of user.PCReg: 1 gives 4. wire() replaces it with the row's
    // own type.
    Var_Basic::System_Type = 1;
    // saveUnheard() sets this to 1, and at 1 no callback runs. Without the reset, tests after it
    // would wait for callbacks in vain.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // The success rows compare the failure type with 0, so a value left by an earlier failing row
    // must not be seen.
    Var_Basic::Net_Failure_Type = 0;
    // Values no request below sends, so a field left alone shows.
    Var_Basic::User_Id = 9;
    // Expected as the uid in the request texts below. wire() changes the session after
    // construction to show that this earlier one is still sent.
    Var_Basic::User_Session = QStringLiteral("s-built");
    Var_Basic::User_Name = QStringLiteral("old-name");
    Var_Basic::User_Password = QStringLiteral("old-pw");
    // Neither 0 nor 1, and the success reply in registerEffects_data() says firstlogin 0, so a
    // request that took the flag from the reply would be noticed.
    Var_Basic::Login_Has_First = 7;
    Var_Basic::User_NickName = QStringLiteral("old");
    Var_Basic::User_Sex = 9;
    Var_Basic::User_Age = 99;
    Var_Basic::User_Phone = QStringLiteral("old");
    Var_Basic::User_Birthday = QStringLiteral("old");
    Var_Basic::User_Email = QStringLiteral("old");
    Var_Basic::User_Grade_Id = 9;
    Var_Basic::User_Grace_Semester = 9;
}

void TestProfileRequests::cleanup()
{
    // Lets the requests end before the fixture is torn down. Up to 4000 ms, so that even an
    // unanswered one can reach its 400 ms timeout.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

// Only Kind::Information uses data; the other kinds send the fixed values below, which the
// expected texts repeat. The callbacks keep the bare outcome pointer, so it must stay valid until
// the request can no longer call back.
QObject *TestProfileRequests::start(Kind kind, Outcome *outcome, const ProfileUpdateData &data, QObject *context)
{
    // The callbacks have to exist before the request they read from. All copies of the lambda
    // share this one QPointer, which is filled once the object is built. For the other kinds it
    // stays null and errorMessage stays empty.
    auto juge = std::make_shared<QPointer<Net_JugeUserName>>();
    auto seen = [outcome, juge] {
        outcome->failureType = Var_Basic::Net_Failure_Type;
        outcome->recordSeen = userRecord();
        outcome->stateSeen = signInState();
        if (*juge)
            outcome->errorMessage = (*juge)->str_Error_Massage;
    };
    // Counts first, then takes the snapshots. Both happen in the same call, so a test that sees
    // calls() reach 1 from its event loop finds the snapshots complete.
    auto success = [outcome, seen] {
        ++outcome->successes;
        seen();
    };
    auto failure = [outcome, seen] {
        ++outcome->failures;
        seen();
    };
    QObject *request = nullptr;
    switch (kind) {
    case Kind::Information: {
        // data is const and may be the default argument, so the callbacks go into a copy.
        ProfileUpdateData withCallbacks = data;
        withCallbacks.funsuccess = success;
        withCallbacks.funfailure = failure;
        request = new Net_Set_Information(withCallbacks, context);
        break;
    }
    case Kind::Grade:
        // Arrives as firstlogin=0, nianji=3, updown=2: the first argument is the first-login flag,
        // not the grade.
        request = new Net_Set_StudyGrade(0, 3, 2, success, failure, context);
        break;
    // The pointer is set as soon as the constructor returns, before the event loop can deliver a
    // reply and run a callback that reads the message.
    case Kind::JugeUserName:
        *juge = new Net_JugeUserName(Typed, success, failure, context);
        request = *juge;
        break;
    case Kind::Register:
        request = new Net_Register(Typed, QStringLiteral("p<&>"), success, failure, context);
        break;
    case Kind::RegisterOver:
        // Nickname, sex 1, grade 2 and semester 2. No age is given; the chain sends age 9 with the
        // profile, as saveChain() checks.
        request = new Net_Register_Over({Typed, 1, 2, 2, success, failure}, context);
        break;
    }
    m_requests.append(request);
    return request;
}

// Proves that nothing more was sent without a fixed sleep. Call it once the tested request is
// gone. It sends a request with a tag the tests use for nothing else, waits for it, and returns
// what the service had recorded before it.
QList<RecordedRequest> TestProfileRequests::requestsBeforeMarker()
{
    // Read before the marker is created, so that the wait below needs at least one new arrival.
    const qsizetype before = m_service->requests().size();
    m_requests.append(new Net_VersionUpData);
    // If nothing arrives in time the whole list is returned uncut, and the caller's comparison
    // decides.
    if (!QTest::qWaitFor([&] { return m_service->requests().size() > before; }, WaitMs))
        return m_service->requests();
    QList<RecordedRequest> requests = m_service->requests();
    // Cuts back to the marker, then drops the marker itself. If the new arrival was a stray
    // request and no marker is there yet, the loop empties the list. Callers expect at least one
    // tag, so that case fails as well.
    while (!requests.isEmpty() && requests.last().tag != QLatin1String("user.ST_Vupd"))
        requests.removeLast();
    if (!requests.isEmpty())
        requests.removeLast();
    return requests;
}

void TestProfileRequests::wire_data()
{
    // Each row must stream its values in this column order. texts and wire hold one entry per
    // expected request, so their length also says how many requests the kind sends.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("systemType");
    QTest::addColumn<ProfileUpdateData>("data");
    QTest::addColumn<QStringList>("texts"); // the request texts, in order
    QTest::addColumn<QStringList>("wire");  // as the service reads them

    const ProfileUpdateData full = profile(QStringLiteral("138&0"), QStringLiteral("2016-05-01"),
                                           QStringLiteral("a<b@c.cn"));
    // Shared by the two Information rows, since the sex step does not depend on phone, birthday or
    // e-mail.
    const QString sexText = QStringLiteral("<user.PCEditSex><uid>s-built</uid><sex>1</sex></user.PCEditSex>");
    const QString sexWire = QStringLiteral("user.PCEditSex: uid=s-built, sex=1");
    QTest::newRow("PCUpdUinfo then PCEditSex")
        << Kind::Information << 1 << full
        << QStringList{QStringLiteral("<user.PCUpdUinfo><uid>s-built</uid><nickname>%1</nickname><age>9</age>"
                                      "<tel>138&amp;0</tel><birthday>2016-05-01</birthday>"
                                      "<email>a&lt;b@c.cn</email></user.PCUpdUinfo>")
                           .arg(TypedEscaped),
                       sexText}
        << QStringList{QStringLiteral("user.PCUpdUinfo: uid=s-built, nickname=%1, age=9, tel=138&0, "
                                      "birthday=2016-05-01, email=a<b@c.cn")
                           .arg(Typed),
                       sexWire};
    // Missing values are still sent, as empty elements; leaving the elements out would fail both
    // comparisons.
    QTest::newRow("PCUpdUinfo, no phone, birthday or e-mail")
        << Kind::Information << 1 << profile({}, {}, {})
        << QStringList{QStringLiteral("<user.PCUpdUinfo><uid>s-built</uid><nickname>%1</nickname><age>9</age>"
                                      "<tel></tel><birthday></birthday><email></email></user.PCUpdUinfo>")
                           .arg(TypedEscaped),
                       sexText}
        << QStringList{QStringLiteral("user.PCUpdUinfo: uid=s-built, nickname=%1, age=9, tel=, birthday=, email=")
                           .arg(Typed),
                       sexWire};
    // data is empty because start() ignores it for this kind; grade 3 and semester 2 come from its
    // fixed arguments.
    QTest::newRow("ST_UpdNianji from the grade settings")
        << Kind::Grade << 1 << ProfileUpdateData()
        << QStringList{QStringLiteral("<user.ST_UpdNianji><uid>s-built</uid><nianji>3</nianji><updown>2</updown>"
                                      "<firstlogin>0</firstlogin></user.ST_UpdNianji>")}
        << QStringList{QStringLiteral("user.ST_UpdNianji: uid=s-built, nianji=3, updown=2, firstlogin=0")};
    QTest::newRow("PCUNAMECK")
        << Kind::JugeUserName << 1 << ProfileUpdateData()
        << QStringList{QStringLiteral("<user.PCUNAMECK><username>%1</username></user.PCUNAMECK>").arg(TypedEscaped)}
        << QStringList{QStringLiteral("user.PCUNAMECK: username=%1").arg(Typed)};
    // Indexed by system type less one: type 1 sends flag 4, type 2 sends 5 and type 3 sends 6.
    const int flags[] = {4, 5, 6};
    for (int type = 1; type <= 3; ++type) {
        const int flag = flags[type - 1];
        // The flag is filled in by a second arg() call, which also scans the text the first one
        // inserted. Typed must therefore never contain a percent sign followed by a digit.
        QTest::addRow("PCReg, system type %d", type)
            << Kind::Register << type << ProfileUpdateData()
            << QStringList{QStringLiteral("<user.PCReg><username>%1</username><password>p&lt;&amp;&gt;</password>"
                                          "<email></email><autoreg>0</autoreg><flag>%2</flag></user.PCReg>")
                               .arg(TypedEscaped)
                               .arg(flag)}
            << QStringList{QStringLiteral("user.PCReg: username=%1, password=p<&>, email=, autoreg=0, flag=%2")
                               .arg(Typed)
                               .arg(flag)};
    }
}

void TestProfileRequests::wire()
{
    QFETCH(Kind, kind);
    QFETCH(int, systemType);
    QFETCH(ProfileUpdateData, data);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, wire);
    // Set before start(), because the text is compared right after construction and already holds
    // the flag.
    Var_Basic::System_Type = systemType;
    // The sex is sent only after the profile succeeds, so without this reply the Information rows
    // might never see their second request.
    m_service->script(QStringLiteral("user.PCUpdUinfo"), StandInReply::success());

    Outcome *result = outcome();
    auto *request = qobject_cast<ApiRequest *>(start(kind, result, data));
    QVERIFY(request);
    // The first request text is there as soon as the constructor returns, so no waiting is needed.
    QCOMPARE(request->str_UpData, texts.first());
    // The session is the one of construction, for both steps.
    Var_Basic::User_Session = QStringLiteral("s-later");
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), texts.size(), WaitMs);
    // Counts either outcome: this test is about what is sent, and the replies to the other tags
    // are not scripted here.
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QStringList sent;
    for (const RecordedRequest &recorded : m_service->requests())
        sent.append(recorded.rawXml);
    // The raw text proves the escaping; the parsed fields in the next comparison prove that the
    // service gets the typed characters back.
    QCOMPARE(sent, texts);
    QCOMPARE(wireOf(m_service->requests()), wire);
}

void TestProfileRequests::informationEffects_data()
{
    QTest::addColumn<ProfileUpdateData>("data");
    QTest::addColumn<StandInReply>("first");
    QTest::addColumn<StandInReply>("second");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<int>("failureType"); // 0: success
    QTest::addColumn<QStringList>("record");

    const ProfileUpdateData full = profile(QStringLiteral("13800000000"), QStringLiteral("2016-05-01"),
                                           QStringLiteral("a@b.cn"));
    // What the first step stores. The sex is left out on purpose: it stays 9 until the second step
    // succeeds. Grade and semester are never touched by this request.
    const QStringList stored{QStringLiteral("User_NickName=") + Typed, QStringLiteral("User_Age=9"),
                             QStringLiteral("User_Phone=13800000000"), QStringLiteral("User_Birthday=2016-05-01"),
                             QStringLiteral("User_Email=a@b.cn")};
    const StandInReply done = StandInReply::success();
    const StandInReply refused = StandInReply::refused(QStringLiteral("no"));
    const QStringList both{QStringLiteral("user.PCUpdUinfo"), QStringLiteral("user.PCEditSex")};
    const QStringList firstOnly{QStringLiteral("user.PCUpdUinfo")};

    QTest::newRow("both succeed") << full << done << done << both << 0
                                  << oldRecordWith(stored + QStringList{QStringLiteral("User_Sex=1")});
    // Empty values overwrite the old ones: the phone goes from "old" to an empty text rather than
    // being kept.
    QTest::newRow("both succeed, no phone, birthday or e-mail")
        << profile({}, {}, {}) << done << done << both << 0
        << oldRecordWith({QStringLiteral("User_NickName=") + Typed, QStringLiteral("User_Age=9"),
                          QStringLiteral("User_Phone="), QStringLiteral("User_Birthday="),
                          QStringLiteral("User_Email="), QStringLiteral("User_Sex=1")});
    // The second reply is scripted as a success although it must not be reached, so a sex sent by
    // mistake would be stored and would break the record as well as the tags.
    QTest::newRow("first refused: nothing more") << full << refused << done << firstOnly << 1 << oldRecordWith({});
    QTest::newRow("first times out: nothing more")
        << full << StandInReply::neverAnswer() << done << firstOnly << 4 << oldRecordWith({});
    // There is no rollback: the service already holds the new profile, so Var_Basic keeps it too,
    // with User_Sex still 9.
    QTest::newRow("second refused: profile kept, sex not") << full << done << refused << both << 1
                                                           << oldRecordWith(stored);
    QTest::newRow("second unreadable: profile kept, sex not")
        << full << done << StandInReply::garbage() << both << 2 << oldRecordWith(stored);
}

void TestProfileRequests::informationEffects()
{
    QFETCH(ProfileUpdateData, data);
    QFETCH(StandInReply, first);
    QFETCH(StandInReply, second);
    QFETCH(QStringList, tags);
    QFETCH(int, failureType);
    QFETCH(QStringList, record);
    m_service->script(QStringLiteral("user.PCUpdUinfo"), first);
    m_service->script(QStringLiteral("user.PCEditSex"), second);

    Outcome *result = outcome();
    // A QPointer turns null when its object is deleted, which is how the test sees the request
    // remove itself.
    QPointer<QObject> request = start(Kind::Information, result, data);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, failureType == 0 ? 1 : 0);
    QCOMPARE(result->failureType, failureType);
    QCOMPARE(result->recordSeen, record); // stored before the callback ran
    // The marker is sent only after the request is gone; one sent earlier could overtake a second
    // step still to come.
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), WaitMs);
    QCOMPARE(tagsOf(requestsBeforeMarker()), tags);
    // Checked again at the end, so that a second callback after the first is caught, and the
    // record after it, so that nothing is stored late.
    QCOMPARE(result->calls(), 1);
    QCOMPARE(userRecord(), record);
}

void TestProfileRequests::informationStoredBeforeSex()
{
    // While the sex is out, the profile is stored and the sex is not.
    m_service->script(QStringLiteral("user.PCUpdUinfo"), StandInReply::success());
    // The delay keeps the answer back after the request arrives, so the snapshot below is taken
    // while the sex is unanswered.
    m_service->script(QStringLiteral("user.PCEditSex"), StandInReply::success().delayed(100));
    QStringList whileOut;
    // Takes the record at the moment the service reports the sex request. If that request never
    // came, whileOut would stay empty and the comparison would fail.
    connect(m_service.get(), &StandInService::requestReceived, this, [&whileOut](const RecordedRequest &request) {
        if (request.tag == QLatin1String("user.PCEditSex"))
            whileOut = userRecord();
    });
    Outcome *result = outcome();
    start(Kind::Information, result, profile({}, QStringLiteral("2016-05-01"), {}));
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    const QStringList profileOnly{QStringLiteral("User_NickName=") + Typed, QStringLiteral("User_Age=9"),
                                  QStringLiteral("User_Phone="), QStringLiteral("User_Birthday=2016-05-01"),
                                  QStringLiteral("User_Email=")};
    QCOMPARE(whileOut, oldRecordWith(profileOnly));
    QCOMPARE(userRecord(), oldRecordWith(profileOnly + QStringList{QStringLiteral("User_Sex=1")}));
}

void TestProfileRequests::gradeEffects_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<int>("failureType");
    QTest::addColumn<QStringList>("record");
    QTest::newRow("success") << StandInReply::success() << false << 0
                             << oldRecordWith({QStringLiteral("User_Grade_Id=3"),
                                               QStringLiteral("User_Grace_Semester=2")});
    QTest::newRow("refused: unchanged") << StandInReply::refused(QStringLiteral("no")) << false << 1
                                        << oldRecordWith({});
    // The scripted success is never used here, as the request goes to a closed port.
    QTest::newRow("no server: unchanged") << StandInReply::success() << true << 3 << oldRecordWith({});
}

void TestProfileRequests::gradeEffects()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, closedPort);
    QFETCH(int, failureType);
    QFETCH(QStringList, record);
    m_service->script(QStringLiteral("user.ST_UpdNianji"), reply);
    // Listening gives the service a real port, and leaving the block destroys it. The address then
    // points at a port that was just released, so the connection fails at once (type 3) instead of
    // timing out (type 4). It must be set before start().
    if (closedPort) {
        StandInService closed(Settings::current());
        QVERIFY(closed.listen());
        Var_Basic::Net_Address = closed.apiUrl();
    } // nobody listens there any more

    Outcome *result = outcome();
    start(Kind::Grade, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, failureType == 0 ? 1 : 0);
    QCOMPARE(result->failureType, failureType);
    QCOMPARE(result->recordSeen, record);
    QCOMPARE(userRecord(), record);
}

void TestProfileRequests::registerEffects_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("failureType");
    QTest::addColumn<QStringList>("state");
    const QStringList old = signInState();
    // Name and password are the sent ones; the first-login form follows whatever the reply says.
    QTest::newRow("success")
        << StandInReply::success(QStringLiteral("<uid>77</uid><ssid>ss&amp;7</ssid><username>other</username>"
                                                "<password>other</password><firstlogin>0</firstlogin>"))
        << 0
        << QStringList{QStringLiteral("User_Id=77"), QStringLiteral("User_Session=ss&7"),
                       QStringLiteral("User_Name=") + Typed, QStringLiteral("User_Password=p<&>"),
                       QStringLiteral("Login_Has_First=7")};
    QTest::newRow("refused: unchanged")
        << StandInReply::refused(QStringLiteral("用户名已存在")) << 1
        << QStringList{QStringLiteral("User_Id=9"), QStringLiteral("User_Session=s-built"),
                       QStringLiteral("User_Name=old-name"), QStringLiteral("User_Password=old-pw"),
                       QStringLiteral("Login_Has_First=7")};
}

void TestProfileRequests::registerEffects()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, failureType);
    QFETCH(QStringList, state);
    m_service->script(QStringLiteral("user.PCReg"), reply);
    Outcome *result = outcome();
    start(Kind::Register, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, failureType == 0 ? 1 : 0);
    QCOMPARE(result->failureType, failureType);
    // State at the callback first, then the state now: the new session must be in place when the
    // caller is told, and a refusal must leave the old one whole.
    QCOMPARE(result->stateSeen, state);
    QCOMPARE(signInState(), state);
}

void TestProfileRequests::errorMessage_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<int>("failureType"); // 0: success, the name is free
    QTest::addColumn<QString>("message");
    // A success may carry a msg too; it must not turn up as an error.
    QTest::newRow("free") << StandInReply::success(QStringLiteral("<msg>ok</msg>")) << false << 0 << "";
    // The text must come back character for character, markup characters included.
    QTest::newRow("refused with msg") << StandInReply::refused(QStringLiteral("用户名已存在 <&>")) << false << 1
                                      << "用户名已存在 <&>";
    QTest::newRow("refused without msg") << StandInReply::xml(QStringLiteral("<root><success>0</success></root>"))
                                         << false << 1 << "";
    // Only a refusal's msg counts.
    QTest::newRow("unreadable success, with msg")
        << StandInReply::xml(QStringLiteral("<root><success>2</success><msg>odd</msg></root>")) << false << 2 << "";
    QTest::newRow("no server") << StandInReply::success() << true << 3 << "";
}

void TestProfileRequests::errorMessage()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, closedPort);
    QFETCH(int, failureType);
    QFETCH(QString, message);
    m_service->script(QStringLiteral("user.PCUNAMECK"), reply);
    if (closedPort) {
        StandInService closed(Settings::current());
        QVERIFY(closed.listen());
        Var_Basic::Net_Address = closed.apiUrl();
    }

    Outcome *result = outcome();
    start(Kind::JugeUserName, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, failureType == 0 ? 1 : 0);
    QCOMPARE(result->failureType, failureType);
    // Compares the copy made inside the callback, so it does not matter whether the request object
    // still exists.
    QCOMPARE(result->errorMessage, message);
}

void TestProfileRequests::saveChain_data()
{
    // Counts from 1 in sending order: 1 profile, 2 sex, 3 grade. That step gets the failure reply
    // and the others succeed.
    QTest::addColumn<int>("failingStep"); // 0: none
    QTest::addColumn<StandInReply>("failure");
    QTest::addColumn<QStringList>("record");

    // The expected records build on each other: each step that succeeded stays stored when a later
    // one fails. Phone, birthday and e-mail become empty because the save has none to send.
    const QStringList profileStored{QStringLiteral("User_NickName=") + Typed, QStringLiteral("User_Age=9"),
                                    QStringLiteral("User_Phone="), QStringLiteral("User_Birthday="),
                                    QStringLiteral("User_Email=")};
    const QStringList sexStored = profileStored + QStringList{QStringLiteral("User_Sex=1")};
    const StandInReply refused = StandInReply::refused(QStringLiteral("no"));
    // The empty reply is a filler; with failingStep 0 no step is given it.
    QTest::newRow("all three succeed")
        << 0 << StandInReply() << oldRecordWith(sexStored + QStringList{QStringLiteral("User_Grade_Id=2"),
                                                                          QStringLiteral("User_Grace_Semester=2")});
    QTest::newRow("profile refused") << 1 << refused << oldRecordWith({});
    QTest::newRow("sex refused") << 2 << refused << oldRecordWith(profileStored);
    QTest::newRow("grade refused") << 3 << refused << oldRecordWith(sexStored);
    QTest::newRow("grade times out") << 3 << StandInReply::neverAnswer() << oldRecordWith(sexStored);
}

void TestProfileRequests::saveChain()
{
    QFETCH(int, failingStep);
    QFETCH(StandInReply, failure);
    QFETCH(QStringList, record);
    const QStringList tags{QStringLiteral("user.PCUpdUinfo"), QStringLiteral("user.PCEditSex"),
                           QStringLiteral("user.ST_UpdNianji")};
    // With failingStep 2, for example, the profile succeeds, the sex is refused and the grade
    // would succeed if it were ever asked for.
    for (int step = 1; step <= 3; ++step)
        m_service->script(tags.at(step - 1), step == failingStep ? failure : StandInReply::success());

    Outcome *result = outcome();
    QPointer<QObject> save = start(Kind::RegisterOver, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, failingStep == 0 ? 1 : 0);
    QCOMPARE(result->recordSeen, record);
    // The save must delete itself on every way out, whether a step failed or all three succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(save.isNull(), WaitMs);

    const QList<RecordedRequest> sent = requestsBeforeMarker();
    QCOMPARE(result->calls(), 1);
    // The failing request is itself sent, so failingStep 2 expects the first two tags; 0 expects
    // all three.
    QCOMPARE(tagsOf(sent), tags.mid(0, failingStep == 0 ? 3 : failingStep));
    // The full texts are compared only for the complete chain. firstlogin is 1 here, where the
    // grade request on its own sends 0.
    if (failingStep == 0) {
        // "三年级下": grade 2, semester 2, age 9.
        QCOMPARE(wireOf(sent),
                 (QStringList{QStringLiteral("user.PCUpdUinfo: uid=s-built, nickname=%1, age=9, tel=, birthday=, "
                                             "email=")
                                  .arg(Typed),
                              QStringLiteral("user.PCEditSex: uid=s-built, sex=1"),
                              QStringLiteral("user.ST_UpdNianji: uid=s-built, nianji=2, updown=2, firstlogin=1")}));
    }
}

void TestProfileRequests::saveContextGone()
{
    // The form goes while the profile is out: nothing more is sent or called.
    m_service->script(QStringLiteral("user.PCUpdUinfo"), StandInReply::success().delayed(100));
    m_service->script(QStringLiteral("user.PCEditSex"), StandInReply::success());
    // Stands for the window that owns the save; a plain QObject is enough, as only its destruction
    // matters.
    auto *form = new QObject;
    Outcome *result = outcome();
    QPointer<QObject> save = start(Kind::RegisterOver, result, profile({}, {}, {}), form);
    // Deleting earlier could stop the request before it was sent, and the test would then prove
    // nothing about a reply that comes too late.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 1, WaitMs);
    delete form;
    QTRY_VERIFY_WITH_TIMEOUT(save.isNull(), WaitMs);
    // The exchange still completes: the key comes back on.
    QTRY_COMPARE_WITH_TIMEOUT(Ass_Android_Back::int_Android_Status, 1, WaitMs);
    QCOMPARE(tagsOf(requestsBeforeMarker()), QStringList{QStringLiteral("user.PCUpdUinfo")});
    // The profile reply was a success, yet neither callback runs and nothing of it is stored.
    QCOMPARE(result->calls(), 0);
    QCOMPARE(userRecord(), oldRecordWith({}));
}

void TestProfileRequests::saveUnheard()
{
    // After a sign-in elsewhere the transport calls nobody; the save still ends.
    m_service->script(QStringLiteral("user.PCUpdUinfo"), StandInReply::success());
    // Set before start(), so it already holds when the reply comes.
    Var_Basic::User_HasLoader_InOtherPlace = 1;
    Outcome *result = outcome();
    QPointer<QObject> save = start(Kind::RegisterOver, result);
    // No callback tells when the save is over, so its deletion is the only sign to wait for.
    QTRY_VERIFY_WITH_TIMEOUT(save.isNull(), WaitMs);
    QCOMPARE(result->calls(), 0);
    // The profile was answered with success, but the save does not go on to the sex.
    QCOMPARE(m_service->tags(), QStringList{QStringLiteral("user.PCUpdUinfo")});
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc include below belongs
// here because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProfileRequests)
#include "tst_profile_requests.moc"
