// The load-once rule of the cached requests (CachedApiRequest), against the
// stand-in service over loopback, for each of them: the hub (Net_HomePage),
// the wrong-question book's overview (Net_WK_Detail), the user's classes
// (Net_Class) and the dictation study list (Net_LL_Detail). How each copies
// its reply is tested beside its other requests.
#include "Class/Net/Net_Class.h"
#include "Class/Var_Class.h"
#include "DivozOdedur/Net/Net_WK_Detail.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/Net/Net_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Var_Language.h"
#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Mine/StatisticsRecordSet.h"
#include "Platform/Stage.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QMap>
#include <QPointer>
#include <QtTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Short, so that the rows in which the service never answers end quickly. WaitMs is ten times as
// long, 4000 ms, so a test's own wait outlasts the time-out it is waiting for.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = TimeoutMs * 10;
constexpr int UserId = 10001;
// The count of every filled holder; a reply below leaves one entry.
constexpr int Held = 2;

// The order matters: a value is the index of its row in the table of cached(). A new kind needs a
// row at the same position and an entry in Kinds, which the data functions and holders() loop
// over.
enum class Kind { HomePage, WKDetail, Class, Detail };
constexpr Kind Kinds[] = {Kind::HomePage, Kind::WKDetail, Kind::Class, Kind::Detail};

// A holder as text, field by field, so that a change is named.
using Snapshot = QMap<QString, QString>;

// HELD calls shown() by the field's type, so a snapshot can list numbers, texts, records and
// nested lists alike. A field of a new type needs its own overload.
QString shown(int value) { return QString::number(value); }
QString shown(double value) { return QString::number(value); }
QString shown(const QString &value) { return value; }

// A record by identity: a load must not replace one either.
template<typename T>
QString identity(const std::shared_ptr<T> &record)
{
    // The address in hex stands for the record, so one replaced by an equal copy still counts as a
    // change.
    return record ? QStringLiteral("@%1").arg(quintptr(record.get()), 0, 16) : QStringLiteral("none");
}

// For records without an overload of their own. The plain functions below are preferred over this
// template for the two types they name.
template<typename T>
QString shown(const std::shared_ptr<T> &record)
{
    return identity(record);
}

// Declared ahead because the record overloads below pass lists, while the definition has to follow
// them.
template<typename T>
QString shown(const QList<T> &list);

// Records written in place show what they hold as well.
QString shown(const std::shared_ptr<ExerciseDetailRecord> &record)
{
    return record ? identity(record) + u'/' + shown(record->listnum) : identity(record);
}

QString shown(const std::shared_ptr<ClassMemberRecord> &record)
{
    // A null record has no fields to read, so it shows as "none" alone.
    if (!record)
        return identity(record);
    return QStringList{identity(record),          shown(record->membernum),  shown(record->memberid),
                       shown(record->membername), shown(record->membersex),  shown(record->memberrole),
                       shown(record->memberpurview)}
        .join(u'/');
}

// Defined after the record overloads because a template finds unqualified names where it is
// defined. Further up, it would miss them and show records by address only. It calls itself for
// nested lists: {{7, 8}, {9}, {}} becomes "[[7,8],[9],[]]".
template<typename T>
QString shown(const QList<T> &list)
{
    QStringList texts;
    for (const T &value : list)
        texts.append(shown(value));
    return u'[' + texts.join(u',') + u']';
}

// One entry of the snapshot, named as the holder's field.
#define HELD(field) {QStringLiteral(#field), shown(V::field)}

// V is the alias HELD expects, naming the holder whose static fields are read. The fields are
// listed by hand, so one added to the holder goes unwatched until it is added here; the same goes
// for the three functions below.
Snapshot hubState()
{
    using V = Var_HomePage;
    Snapshot s{HELD(HP_Show_Y),
               HELD(HP_TodayDate),
               HELD(HP_Exercise_Num),
               HELD(HP_Exercise_Id),
               HELD(HP_Exercise_Name),
               HELD(HP_Exercise_Type),
               HELD(HP_Exercise_Sys),
               HELD(HP_Exercise_Rate),
               HELD(HP_Exercise_ShowTips),
               HELD(HP_Exercise_WrongTotalNum),
               HELD(HP_Exercise_WrongUnPassNum),
               HELD(HP_Exercise_WrongPassNum),
               HELD(HP_Exercise_Data),
               HELD(HP_Exercise_Loader),
               HELD(HP_Exercise_StatisticsData),
               HELD(HP_Exercise_StatisticsLoader),
               HELD(HP_Exercise_ShowY),
               HELD(HP_Exercise_Explain),
               HELD(HP_AddExercise_Num),
               HELD(HP_AddExercise_Id),
               HELD(HP_AddExercise_Name),
               HELD(HP_AddExercise_Type),
               HELD(HP_AddExercise_Sys),
               HELD(HP_AddExercise_Explain)};
    // The hub load sets the two answer modes too.
    s[u"L_TongYin_DoType"_s] = shown(Var_Language::L_TongYin_DoType);
    s[u"L_CiYu_DoType"_s] = shown(Var_Language::L_CiYu_DoType);
    return s;
}

Snapshot bookState()
{
    using V = Var_DivozOdedur;
    return {HELD(WK_Exercise_Num),      HELD(WK_Exercise_Id),           HELD(WK_Exercise_Name),
            HELD(WK_Exercise_Type),     HELD(WK_Exercise_Sys),          HELD(WK_Exercise_PassNum),
            HELD(WK_Exercise_TotalNum), HELD(WK_Exercise_ShiCi_DoType), HELD(WK_Exercise_ShiCi_Id)};
}

Snapshot classState()
{
    using V = Var_Class;
    return {HELD(C_JoinClass_Num),
            HELD(C_JoinClass_Id),
            HELD(C_JoinClass_Name),
            HELD(C_JoinClass_CreateDate),
            HELD(C_JoinClass_InvitationCode),
            HELD(C_JoinClass_SchoolId),
            HELD(C_JoinClass_SchoolName),
            HELD(C_JoinClass_ProvinceId),
            HELD(C_JoinClass_ProvinceName),
            HELD(C_JoinClass_CityId),
            HELD(C_JoinClass_CityName),
            HELD(C_JoinClass_CountyId),
            HELD(C_JoinClass_CountyName),
            HELD(C_JoinClass_UserRole),
            HELD(C_JoinClass_UserPurview),
            HELD(C_JoinClass_MemberData),
            HELD(C_UnJoinClass_Num),
            HELD(C_UnJoinClass_Id),
            HELD(C_UnJoinClass_Name),
            HELD(C_UnJoinClass_SchoolName),
            HELD(C_UnJoinClass_ManagementName),
            HELD(C_UnJoinClass_MessageId)};
}

Snapshot detailState()
{
    using V = Var_LanguageListen;
    return {HELD(LL_HasShow_Pass),
            HELD(LL_HasPlay_Sound),
            HELD(LL_HasShow_Pinyin),
            HELD(LL_NowShow_Y),
            HELD(LL_BookId),
            HELD(LL_StudyDetail),
            HELD(LL_NowOpen),
            HELD(LL_Wrong_PassNum),
            HELD(LL_Wrong_TotalNum),
            HELD(LL_Unit_Num),
            HELD(LL_Unit_Id),
            HELD(LL_Unit_Name),
            HELD(LL_Unit_PassNum),
            HELD(LL_Unit_TotalNum),
            HELD(LL_Unit_CourseNum),
            HELD(LL_Unit_CourseId),
            HELD(LL_Unit_CourseName),
            HELD(LL_Unit_CoursePassNum),
            HELD(LL_Unit_CourseTotalNum),
            HELD(LL_Unit_CourseData),
            HELD(LL_Unit_CourseLoader),
            HELD(LL_Custom_Num),
            HELD(LL_Custom_Id),
            HELD(LL_Custom_Name),
            HELD(LL_Custom_PassNum),
            HELD(LL_Custom_TotalNum),
            HELD(LL_Custom_Data),
            HELD(LL_Custom_Loader),
            HELD(LL_Book_Num),
            HELD(LL_Book_Id),
            HELD(LL_Book_Name),
            HELD(LL_Book_Sys),
            HELD(LL_Book_HasClass),
            HELD(LL_Book_HasChoose),
            HELD(LL_NowChoose_Book)};
}

#undef HELD

// Records at the first and the last index, as if downloaded since the load.
template<typename T>
void downloaded(QList<std::shared_ptr<T>> &list)
{
    // The first and last entries are set and the middle one is null, so a load that drops, moves
    // or fills an entry changes the text. The last index, 2, lies beyond Held. Callers may write
    // through first(), which is never null here.
    list = {std::make_shared<T>(), nullptr, std::make_shared<T>()};
}

// Every list of the four holders with Held entries and one beyond the
// count, as an earlier longer list leaves behind, and records downloaded
// since: nothing a reply below carries.
void fillHolders()
{
    // A fold over the comma operator gives each list passed in the same three entries: 7 and 8 are
    // within the count of 2, and 9 lies beyond it.
    const auto numbers = [](auto &...lists) { ((lists = {7, 8, 9}), ...); };
    const auto texts = [](auto &...lists) { ((lists = QStringList{u"甲"_s, u"乙"_s, u"旧"_s}), ...); };

    using H = Var_HomePage;
    // The single values are set to something other than 0, so that a load which resets them is
    // noticed as well as one which fills them.
    H::HP_Show_Y = 5;
    H::HP_TodayDate = u"old"_s;
    H::HP_Exercise_Num = H::HP_AddExercise_Num = Held;
    numbers(H::HP_Exercise_Id, H::HP_Exercise_Type, H::HP_Exercise_Sys, H::HP_Exercise_Rate, H::HP_Exercise_ShowTips,
            H::HP_Exercise_WrongTotalNum, H::HP_Exercise_WrongUnPassNum, H::HP_Exercise_WrongPassNum,
            H::HP_Exercise_Loader, H::HP_Exercise_StatisticsLoader, H::HP_AddExercise_Id, H::HP_AddExercise_Type,
            H::HP_AddExercise_Sys);
    texts(H::HP_Exercise_Name, H::HP_Exercise_Explain, H::HP_AddExercise_Name, H::HP_AddExercise_Explain);
    downloaded(H::HP_Exercise_Data);
    downloaded(H::HP_Exercise_StatisticsData);
    // Written into the record itself, so that a change to its contents shows even when the record
    // stays the same object.
    H::HP_Exercise_Data.first()->listnum = 3;
    H::HP_Exercise_ShowY = {10, 20, 90};
    Var_Language::L_TongYin_DoType = Var_Language::L_CiYu_DoType = 9;

    using B = Var_DivozOdedur;
    B::WK_Exercise_Num = Held;
    numbers(B::WK_Exercise_Id, B::WK_Exercise_Type, B::WK_Exercise_Sys, B::WK_Exercise_PassNum,
            B::WK_Exercise_TotalNum, B::WK_Exercise_ShiCi_DoType, B::WK_Exercise_ShiCi_Id);
    texts(B::WK_Exercise_Name);

    using C = Var_Class;
    C::C_JoinClass_Num = C::C_UnJoinClass_Num = Held;
    numbers(C::C_JoinClass_Id, C::C_JoinClass_CreateDate, C::C_JoinClass_SchoolId, C::C_JoinClass_ProvinceId,
            C::C_JoinClass_CityId, C::C_JoinClass_CountyId, C::C_JoinClass_UserRole, C::C_JoinClass_UserPurview,
            C::C_UnJoinClass_Id, C::C_UnJoinClass_MessageId);
    texts(C::C_JoinClass_Name, C::C_JoinClass_InvitationCode, C::C_JoinClass_SchoolName,
          C::C_JoinClass_ProvinceName, C::C_JoinClass_CityName, C::C_JoinClass_CountyName, C::C_UnJoinClass_Name,
          C::C_UnJoinClass_SchoolName, C::C_UnJoinClass_ManagementName);
    downloaded(C::C_JoinClass_MemberData);
    // One member in the first class's record gives the snapshot contents to compare, besides the
    // record's address.
    C::C_JoinClass_MemberData.first()->append(UserId, u"小明"_s, 1, 0, 2);

    using L = Var_LanguageListen;
    L::LL_HasShow_Pass = L::LL_HasPlay_Sound = L::LL_HasShow_Pinyin = 9;
    L::LL_BookId = L::LL_StudyDetail = L::LL_NowOpen = L::LL_Wrong_PassNum = L::LL_Wrong_TotalNum = 9;
    L::LL_NowShow_Y = 55;
    L::LL_NowChoose_Book = 1;
    L::LL_Unit_Num = L::LL_Custom_Num = L::LL_Book_Num = Held;
    numbers(L::LL_Unit_Id, L::LL_Unit_PassNum, L::LL_Unit_TotalNum, L::LL_Unit_CourseNum, L::LL_Custom_Id,
            L::LL_Custom_PassNum, L::LL_Custom_TotalNum, L::LL_Custom_Loader, L::LL_Book_Id, L::LL_Book_Sys,
            L::LL_Book_HasClass, L::LL_Book_HasChoose);
    texts(L::LL_Unit_Name, L::LL_Custom_Name, L::LL_Book_Name);
    downloaded(L::LL_Custom_Data);
    // The outer list is by unit and the inner one by course, with lengths 2, 1 and 0. Uneven
    // lengths make a mix-up of the two levels visible. The chained assignment leaves independent
    // lists, since QList copies on write.
    L::LL_Unit_CourseId = L::LL_Unit_CoursePassNum = L::LL_Unit_CourseTotalNum = L::LL_Unit_CourseLoader =
        QList<QList<int>>{{7, 8}, {9}, {}};
    L::LL_Unit_CourseName = {{u"甲"_s, u"乙"_s}, {u"丙"_s}, {}};
    // The same 2, 1, 0 shape as the course ids above, with a single downloaded record in front.
    L::LL_Unit_CourseData = {{std::make_shared<DictationListRecord>(), nullptr}, {nullptr}, {}};
}

// Gives the constructors one common signature, so that the table can hold them as plain function
// pointers and start() can create any kind without knowing its class.
template<typename Request>
ApiRequest *make(Callback success, Callback failure, QObject *context)
{
    return new Request(std::move(success), std::move(failure), context);
}

// What the rule needs of each request.
struct Cached
{
    const char *row;
    QString tag;
    // Points at the static load flag in Var_Net, which is shared by all requests of that kind and
    // holds LoadState values.
    int *flag;
    // Tells where data came from: 2 is what fillHolders() left, 1 is what a reply with oneEntry
    // leaves.
    const int *count; // of the holder it fills
    Snapshot (*state)();
    ApiRequest *(*make)(Callback, Callback, QObject *);
    QString oneEntry; // reply fields that leave one entry
};

// The table is built on the first call and lives until the program ends, so references and
// pointers to its rows may be kept, as start() does in its callbacks.
const Cached &cached(Kind kind)
{
    static const Cached table[] = {
        {"hub", u"user.DX_GetHomePage"_s, &Var_Net::Net_HomePage_Success, &Var_HomePage::HP_Exercise_Num, hubState,
         make<Net_HomePage>, u"<item><add>1</add><id>101</id><name>同音字</name></item>"_s},
        {"book overview", u"user.CT_GetFirstPage"_s, &Var_Net::Net_WK_Detail_Success,
         &Var_DivozOdedur::WK_Exercise_Num, bookState, make<Net_WK_Detail>,
         u"<item><id>101</id><name>同音字</name><type>0</type><sys>0</sys></item>"_s},
        {"classes", u"user.CG_GetClassInfo"_s, &Var_Net::Net_Class_Success, &Var_Class::C_JoinClass_Num, classState,
         make<Net_Class>, u"<cls><clsid>7</clsid><clsname>班7</clsname></cls>"_s},
        {"study list", u"user.DX_GetStudyList24Tx"_s, &Var_Net::Net_LL_Detail_Success,
         &Var_LanguageListen::LL_Unit_Num, detailState, make<Net_LL_Detail>,
         u"<dy><dyid>7</dyid><dyname>第一单元</dyname><firstletter><firstletterid>70</firstletterid></firstletter>"
         "</dy>"_s},
    };
    return table[int(kind)];
}

// Every holder, each by its own snapshot: a load of one kind must not touch
// its own nor the others'.
QList<Snapshot> holders()
{
    // In the order of Kinds; compareHolders() pairs two such lists by index.
    QList<Snapshot> all;
    for (Kind kind : Kinds)
        all.append(cached(kind).state());
    return all;
}

// Compares "field=value" texts, so a failure names the field, such as "LL_NowShow_Y=55" for the
// value it had before. A failing QCOMPARE returns from this function only, so a caller with more
// steps to run has to ask currentTestFailed() itself.
void compareHolders(const QList<Snapshot> &before)
{
    const QList<Snapshot> now = holders();
    for (qsizetype i = 0; i < now.size(); ++i) {
        QCOMPARE(now.at(i).keys(), before.at(i).keys());
        for (auto field = before.at(i).cbegin(); field != before.at(i).cend(); ++field)
            QCOMPARE(QString(field.key() + u'=' + now.at(i).value(field.key())),
                     QString(field.key() + u'=' + field.value()));
    }
}

// What the callbacks saw, each time they ran.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    int failureType = 0;
    // -1 means that no callback has run yet; the flag and the count it stands in for are not
    // negative in these tests.
    int flagSeen = -1;
    int heldSeen = -1;
    // Lets a test compare when two callers were answered, in frames instead of milliseconds.
    quint64 frameSeen = 0;
    int calls() const { return successes + failures; }
};

} // namespace

// Needed to pass Kind through test data columns. It specialises a Qt template and so has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TestCachedRequests : public QObject, private RequestFixture<Outcome>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadedSucceedsDuringConstruction_data();
    void loadedSucceedsDuringConstruction();
    void secondWaitsForFirst_data();
    void secondWaitsForFirst();
    void waiterSendsWhenFirstFails_data();
    void waiterSendsWhenFirstFails();
    void failureLeavesHolders_data();
    void failureLeavesHolders();
    void droppedRequestFreesFlag_data();
    void droppedRequestFreesFlag();
    void replyForEarlierSignInDropped_data();
    void replyForEarlierSignInDropped();

private:
    static void addKinds();
    // The callbacks write through `outcome` whenever they run, so it has to outlive the request.
    // With `upData` the request's text is copied out before anything can delete the request.
    QObject *start(Kind kind, Outcome *outcome, QObject *context = nullptr, QString *upData = nullptr);
    // Loads one entry of that kind with the flag at 0 and waits for it.
    bool loadOnce(Kind kind);

};

void TestCachedRequests::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestCachedRequests::init()
{
    QVERIFY(setUp(TimeoutMs));
    QVERIFY(setUpStage());

    Var_Basic::User_HasLoader_InOtherPlace = 0;
    // start() copies this global in its failure callback, so a type left by an earlier test must
    // be gone.
    Var_Basic::Net_Failure_Type = 0;
    Var_Basic::User_Id = UserId;
    Var_Basic::User_Session = QStringLiteral("ss-1");
    Var_Basic::User_NickName = QStringLiteral("小明");
    // The object is not used; constructing it is what puts the load flags back to NotLoaded.
    // Without it a kind loaded by one test would be answered from memory in the next.
    Var_Net flags;
    // Refilled for each test, because a successful load leaves one entry where the next test
    // expects two.
    fillHolders();
}

void TestCachedRequests::cleanup()
{
    // Requests still out would call back into outcomes and a stage that tearDown() is about to
    // take away, so they have to end first.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

// One row for each kind, so a kind added to Kinds is covered by the tests that use this without
// further changes.
void TestCachedRequests::addKinds()
{
    QTest::addColumn<Kind>("kind");
    for (Kind kind : Kinds)
        QTest::newRow(cached(kind).row) << kind;
}

QObject *TestCachedRequests::start(Kind kind, Outcome *outcome, QObject *context, QString *upData)
{
    const Cached *request = &cached(kind);
    Stage *stage = m_stage.get();
    // Samples the flag, the count and the frame during the callback, since they may have changed
    // by the time the test looks. The lambda copies pointers only, all of them to things that
    // outlive this function.
    auto seen = [request, outcome, stage] {
        outcome->flagSeen = *request->flag;
        outcome->heldSeen = *request->count;
        outcome->frameSeen = stage->frameCount();
    };
    auto success = [outcome, seen] {
        ++outcome->successes;
        seen();
    };
    auto failure = [outcome, seen] {
        ++outcome->failures;
        // Read here because the type is one global for all requests, and a later failure would
        // overwrite it.
        outcome->failureType = Var_Basic::Net_Failure_Type;
        seen();
    };
    // When the kind is already loaded, success runs inside this call, before `made` has a value.
    // The callbacks therefore work through the outcome and do not touch the request.
    ApiRequest *made = request->make(success, failure, context);
    if (upData)
        *upData = made->str_UpData;
    m_requests.append(made);
    return made;
}

bool TestCachedRequests::loadOnce(Kind kind)
{
    *cached(kind).flag = LoadState::NotLoaded;
    // A reply scripted once is used before the standing one, so this works even while the test has
    // a failing reply scripted for the same tag.
    m_service->scriptOnce(cached(kind).tag, StandInReply::success(cached(kind).oneEntry));
    Outcome *result = outcome();
    start(kind, result);
    // Either callback ends the wait, so a failed load returns false at once instead of using up
    // WaitMs.
    return QTest::qWaitFor([result] { return result->calls() > 0; }, WaitMs) && result->successes == 1;
}

void TestCachedRequests::loadedSucceedsDuringConstruction_data()
{
    addKinds();
}

void TestCachedRequests::loadedSucceedsDuringConstruction()
{
    QFETCH(Kind, kind);
    const Cached &c = cached(kind);
    // The service could answer with one entry. A request sent by mistake would therefore succeed
    // and be found out by the count, 1 instead of 2.
    m_service->script(c.tag, StandInReply::success(c.oneEntry));
    *c.flag = LoadState::Loaded;
    // Taken before the request is created, because success is expected within its constructor.
    const QList<Snapshot> before = holders();

    Outcome *result = outcome();
    QString upData;
    QPointer<QObject> request = start(kind, result, nullptr, &upData);
    QCOMPARE(result->successes, 1); // before the constructor returned
    QCOMPARE(result->flagSeen, int(LoadState::Loaded));
    QCOMPARE(result->heldSeen, Held); // served from memory, not from the service
    compareHolders(before);
    // compareHolders() returns here even when it has failed, so the test has to stop itself.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(upData.contains(c.tag)); // built all the same
    // No exchange keeps it alive.
    TestSupport::flushDeletes();
    QVERIFY(request.isNull());

    // A load sent afterwards is the only one the service sees.
    QVERIFY(loadOnce(kind));
    // One request in all: the one from loadOnce(). The request answered from memory sent nothing,
    // and its callbacks did not run again for the later load.
    QCOMPARE(m_service->requests().size(), 1);
    QCOMPARE(m_service->requests().first().tag, c.tag);
    QCOMPARE(result->calls(), 1);
}

void TestCachedRequests::secondWaitsForFirst_data()
{
    addKinds();
}

void TestCachedRequests::secondWaitsForFirst()
{
    QFETCH(Kind, kind);
    const Cached &c = cached(kind);
    m_service->script(c.tag, StandInReply::success(c.oneEntry));

    Outcome *first = outcome();
    Outcome *second = outcome();
    // The first caller sends and sets the flag to Loading; the second finds it so and waits. The
    // order of these two calls decides which is which.
    start(kind, first);
    start(kind, second);
    QCOMPARE(*c.flag, int(LoadState::Loading));
    // Frames alone do not release the waiter while the flag still says Loading.
    TestSupport::frames(m_stage.get(), 3);
    QCOMPARE(second->calls(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(first->successes, 1, WaitMs);
    QCOMPARE(second->calls(), 0); // only on a frame after the reply
    TestSupport::frames(m_stage.get());
    QCOMPARE(second->successes, 1);
    // The waiter looks at the flag once a frame, so it is answered exactly one frame after the
    // first caller.
    QCOMPARE(second->frameSeen, first->frameSeen + 1);
    QCOMPARE(second->flagSeen, int(LoadState::Loaded));
    // The waiter sees the entry the first reply stored, not the two from fillHolders(), and the
    // single request served both callers.
    QCOMPARE(second->heldSeen, 1);
    QCOMPARE(m_service->requests().size(), 1);
}

void TestCachedRequests::waiterSendsWhenFirstFails_data()
{
    addKinds();
}

void TestCachedRequests::waiterSendsWhenFirstFails()
{
    QFETCH(Kind, kind);
    const Cached &c = cached(kind);
    // The first request to arrive is refused and the next one gets the standing success, so the
    // outcome depends on the waiter sending a request of its own.
    m_service->scriptOnce(c.tag, StandInReply::refused(QStringLiteral("busy")));
    m_service->script(c.tag, StandInReply::success(c.oneEntry));

    Outcome *first = outcome();
    Outcome *second = outcome();
    start(kind, first);
    start(kind, second);
    QTRY_COMPARE_WITH_TIMEOUT(first->failures, 1, WaitMs);
    QCOMPARE(first->failureType, 1);
    // The flag is already back at NotLoaded when the failure callback runs, so a caller may ask
    // again from within it.
    QCOMPARE(first->flagSeen, int(LoadState::NotLoaded));
    QCOMPARE(second->calls(), 0);

    TestSupport::frames(m_stage.get());
    QCOMPARE(*c.flag, int(LoadState::Loading)); // the waiter's own request
    QTRY_COMPARE_WITH_TIMEOUT(second->successes, 1, WaitMs);
    QCOMPARE(second->failures, 0);
    QCOMPARE(second->flagSeen, int(LoadState::Loaded));
    QCOMPARE(second->heldSeen, 1);
    const QList<RecordedRequest> requests = m_service->requests();
    // Two requests, one from each caller: a failure is not passed on to the waiter, which sends
    // for itself and succeeds.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).tag, c.tag);
    QCOMPARE(first->successes, 0);
    QCOMPARE(*c.flag, int(LoadState::Loaded));
}

// The last column is the value expected in Net_Failure_Type: 1 refused, 2 unreadable, 3 connection
// failed, 4 timed out.
void TestCachedRequests::failureLeavesHolders_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<StandInReply>("failing");
    QTest::addColumn<int>("failureType");

    for (Kind kind : Kinds) {
        const char *name = cached(kind).row;
        QTest::addRow("%s: refused", name) << kind << StandInReply::refused(QStringLiteral("no")) << 1;
        QTest::addRow("%s: unreadable", name) << kind << StandInReply::garbage() << 2;
        QTest::addRow("%s: connection failed", name) << kind << StandInReply::dropConnection() << 3;
        QTest::addRow("%s: time-out", name) << kind << StandInReply::neverAnswer() << 4;
    }
}

void TestCachedRequests::failureLeavesHolders()
{
    QFETCH(Kind, kind);
    QFETCH(StandInReply, failing);
    QFETCH(int, failureType);
    const Cached &c = cached(kind);
    // Taken with the holders full, so that a load which clears them before its reply has proved
    // good is caught.
    const QList<Snapshot> before = holders();
    m_service->script(c.tag, failing);

    Outcome *result = outcome();
    start(kind, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    QCOMPARE(result->failureType, failureType);
    QCOMPARE(result->flagSeen, int(LoadState::NotLoaded));
    compareHolders(before);
    if (QTest::currentTestFailed())
        return;

    // The next caller sends again.
    const qsizetype sent = m_service->requests().size();
    // The failing reply is still scripted, but loadOnce() puts a success ahead of it. The count is
    // compared with what the failed exchange left behind, so the test does not depend on how many
    // requests that took.
    QVERIFY(loadOnce(kind));
    QVERIFY(m_service->requests().size() > sent);
}

void TestCachedRequests::replyForEarlierSignInDropped_data()
{
    addKinds();
}

void TestCachedRequests::replyForEarlierSignInDropped()
{
    QFETCH(Kind, kind);
    const Cached &c = cached(kind);
    // 150 ms leaves time to change the sign-in while the reply is pending, yet stays well below
    // the 400 ms time-out, so the failure below comes from the dropped reply.
    m_service->script(c.tag, StandInReply::success(c.oneEntry).delayed(150));
    Outcome *result = outcome();
    start(kind, result);
    // The request must have arrived under the old sign-in before the flags are replaced.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(c.tag).size(), 1, WaitMs);
    // Another sign-in while the reply is on its way: the data and the flag
    // are the new one's, and the old reply must change neither.
    Var_Net flags;
    // Taken after the new Var_Net, so that anything its construction changes is not blamed on the
    // old reply.
    const QList<Snapshot> before = holders();
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    // The caller is still told, by its failure callback, so it is not left waiting for an answer.
    QCOMPARE(result->failures, 1);
    QCOMPARE(*c.flag, int(LoadState::NotLoaded));
    compareHolders(before);
}

void TestCachedRequests::droppedRequestFreesFlag_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("waiting"); // the next caller came before the drop

    for (Kind kind : Kinds) {
        const char *name = cached(kind).row;
        QTest::addRow("%s: caller waiting", name) << kind << true;
        QTest::addRow("%s: caller after the drop", name) << kind << false;
    }
}

void TestCachedRequests::droppedRequestFreesFlag()
{
    // The first caller goes away with its request out: nobody is left to
    // store the data, so the next caller must not wait for it, and the
    // dropped one calls nobody.
    QFETCH(Kind, kind);
    QFETCH(bool, waiting);
    const Cached &c = cached(kind);
    // A quarter of the time-out, 100 ms, keeps the first request unanswered while its context is
    // deleted.
    m_service->scriptOnce(c.tag, StandInReply::success(c.oneEntry).delayed(TimeoutMs / 4));
    m_service->script(c.tag, StandInReply::success(c.oneEntry));

    auto *context = new QObject;
    Outcome *dropped = outcome();
    Outcome *next = outcome();
    QPointer<QObject> first = start(kind, dropped, context);
    QCOMPARE(*c.flag, int(LoadState::Loading));
    if (waiting)
        start(kind, next);
    delete context;
    TestSupport::flushDeletes();
    // The flag is free as soon as the context and its deferred deletes are done, without waiting
    // for the reply or the time-out.
    QCOMPARE(*c.flag, int(LoadState::NotLoaded));
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), WaitMs);

    // A caller already waiting notices the freed flag on the next frame and sends then; a new
    // caller finds it free and sends at once.
    if (waiting)
        TestSupport::frames(m_stage.get());
    else
        start(kind, next);
    QTRY_COMPARE_WITH_TIMEOUT(next->successes, 1, WaitMs);
    // Both requests reach the service, since the first was already sent when its context went. It
    // may arrive late, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 2, WaitMs);
    QCOMPARE(dropped->calls(), 0);
    QCOMPARE(*c.flag, int(LoadState::Loaded));
}

QUELVA_TEST_MAIN(TestCachedRequests)
#include "tst_cached_requests.moc"
