// The cached lists the home page preloads, against the stand-in service over
// loopback: the user's classes (Net_Class) and the dictation study list
// (Net_LL_Detail). What each sends and how it copies its reply into its
// holder; their load-once flag is tested with the other cached requests
// (tst_cached_requests).
#include "Class/Net/Net_Class.h"
#include "Class/Var_Class.h"
#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/Net_Login.h"
#include "Public/Net/Net_Start.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QMap>
#include <QtTest>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// WaitMs comes to 4000 ms, ten times the value init() hands to setUp(), so the waits below leave
// ample room beyond that time.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = TimeoutMs * 10;
// init() puts this id into Var_Basic::User_Id, so a member entry carrying it is the user's own.
// The expected texts below spell it out as 10001 and have to change with it.
constexpr int UserId = 10001;

// Picks which of the two requests a helper or a test row is about. The helpers test for Class and
// treat anything else as Detail, so a third value would need its own branch in each of them.
enum class Kind { Class, Detail };

// The same text is the key a reply is scripted under and the root element of the request, as
// wire() checks.
QString tagOf(Kind kind)
{
    return kind == Kind::Class ? QStringLiteral("user.CG_GetClassInfo") : QStringLiteral("user.DX_GetStudyList24Tx");
}

// Returns a reference because loadOnce() also writes the flag through it, not just reads it.
int &flagOf(Kind kind)
{
    return kind == Kind::Class ? Var_Net::Net_Class_Success : Var_Net::Net_LL_Detail_Success;
}

// Keeps the order of the list, so {31, 32} becomes "31,32"; an empty list becomes an empty text.
// It is also handed to nested() as the format of an inner list.
QString numbers(const QList<int> &list)
{
    QStringList texts;
    for (int value : list)
        texts.append(QString::number(value));
    return texts.join(u',');
}

// Joins the formatted inner lists with '|', so {{20111, 20112}, {20121}} becomes
// "20111,20112|20121". An empty inner list keeps its place: {{0}, {}} gives "0|".
template<typename Inner, typename Format>
QString nested(const QList<Inner> &lists, Format format)
{
    QStringList texts;
    for (const Inner &inner : lists)
        texts.append(format(inner));
    return texts.join(u'|');
}

// Shows whether each pointer is set, not what the record holds. That is enough to tell a
// downloaded list from one still to be fetched.
template<typename Record>
QString records(const QList<std::shared_ptr<Record>> &list)
{
    QStringList texts;
    for (const auto &record : list)
        texts.append(record ? QStringLiteral("record") : QStringLiteral("none"));
    return texts.join(u',');
}

// Every array in full, the entries behind the counts included.
QMap<QString, QString> classState()
{
    using V = Var_Class;
    // Keyed by the field's own name, since compareState() looks a field up by the text before '='
    // in an expected line. A new field needs an entry here and a reset in resetHolders().
    QMap<QString, QString> s;
    s[u"C_JoinClass_Num"_s] = QString::number(V::C_JoinClass_Num);
    s[u"C_JoinClass_Id"_s] = numbers(V::C_JoinClass_Id);
    s[u"C_JoinClass_Name"_s] = V::C_JoinClass_Name.join(u',');
    s[u"C_JoinClass_CreateDate"_s] = numbers(V::C_JoinClass_CreateDate);
    s[u"C_JoinClass_InvitationCode"_s] = V::C_JoinClass_InvitationCode.join(u',');
    s[u"C_JoinClass_SchoolId"_s] = numbers(V::C_JoinClass_SchoolId);
    s[u"C_JoinClass_SchoolName"_s] = V::C_JoinClass_SchoolName.join(u',');
    s[u"C_JoinClass_ProvinceId"_s] = numbers(V::C_JoinClass_ProvinceId);
    s[u"C_JoinClass_ProvinceName"_s] = V::C_JoinClass_ProvinceName.join(u',');
    s[u"C_JoinClass_CityId"_s] = numbers(V::C_JoinClass_CityId);
    s[u"C_JoinClass_CityName"_s] = V::C_JoinClass_CityName.join(u',');
    s[u"C_JoinClass_CountyId"_s] = numbers(V::C_JoinClass_CountyId);
    s[u"C_JoinClass_CountyName"_s] = V::C_JoinClass_CountyName.join(u',');
    s[u"C_JoinClass_UserRole"_s] = numbers(V::C_JoinClass_UserRole);
    s[u"C_JoinClass_UserPurview"_s] = numbers(V::C_JoinClass_UserPurview);
    // Per class "membernum:" then each member as id/name/sex/role/purview.
    s[u"C_JoinClass_MemberData"_s] = nested(V::C_JoinClass_MemberData, [](const auto &record) -> QString {
        // A class may hold no member record; it is written as "none" instead of being
        // dereferenced.
        if (!record)
            return QStringLiteral("none");
        QStringList members;
        // Runs over the size of memberid, so the four other arrays must be at least as long.
        // membernum is printed apart from the entries, so a count that disagrees with them shows
        // in the text.
        for (int m = 0; m < record->memberid.size(); ++m)
            members.append(QStringLiteral("%1/%2/%3/%4/%5")
                               .arg(record->memberid.at(m))
                               .arg(record->membername.at(m))
                               .arg(record->membersex.at(m))
                               .arg(record->memberrole.at(m))
                               .arg(record->memberpurview.at(m)));
        return QString::number(record->membernum) + u':' + members.join(u';');
    });
    s[u"C_UnJoinClass_Num"_s] = QString::number(V::C_UnJoinClass_Num);
    s[u"C_UnJoinClass_Id"_s] = numbers(V::C_UnJoinClass_Id);
    s[u"C_UnJoinClass_Name"_s] = V::C_UnJoinClass_Name.join(u',');
    s[u"C_UnJoinClass_SchoolName"_s] = V::C_UnJoinClass_SchoolName.join(u',');
    s[u"C_UnJoinClass_ManagementName"_s] = V::C_UnJoinClass_ManagementName.join(u',');
    s[u"C_UnJoinClass_MessageId"_s] = numbers(V::C_UnJoinClass_MessageId);
    return s;
}

QMap<QString, QString> detailState()
{
    using V = Var_LanguageListen;
    QMap<QString, QString> s;
    s[u"LL_HasShow_Pass"_s] = QString::number(V::LL_HasShow_Pass);
    s[u"LL_HasPlay_Sound"_s] = QString::number(V::LL_HasPlay_Sound);
    s[u"LL_HasShow_Pinyin"_s] = QString::number(V::LL_HasShow_Pinyin);
    s[u"LL_NowShow_Y"_s] = QString::number(V::LL_NowShow_Y);
    s[u"LL_BookId"_s] = QString::number(V::LL_BookId);
    s[u"LL_StudyDetail"_s] = QString::number(V::LL_StudyDetail);
    s[u"LL_NowOpen"_s] = QString::number(V::LL_NowOpen);
    s[u"LL_Wrong_PassNum"_s] = QString::number(V::LL_Wrong_PassNum);
    s[u"LL_Wrong_TotalNum"_s] = QString::number(V::LL_Wrong_TotalNum);
    s[u"LL_Unit_Num"_s] = QString::number(V::LL_Unit_Num);
    s[u"LL_Unit_Id"_s] = numbers(V::LL_Unit_Id);
    s[u"LL_Unit_Name"_s] = V::LL_Unit_Name.join(u',');
    s[u"LL_Unit_PassNum"_s] = numbers(V::LL_Unit_PassNum);
    s[u"LL_Unit_TotalNum"_s] = numbers(V::LL_Unit_TotalNum);
    s[u"LL_Unit_CourseNum"_s] = numbers(V::LL_Unit_CourseNum);
    // The lessons of a unit are inner lists, one per unit at the unit's index, so the course
    // fields go through nested() while the unit fields are flat.
    s[u"LL_Unit_CourseId"_s] = nested(V::LL_Unit_CourseId, numbers);
    s[u"LL_Unit_CourseName"_s] = nested(V::LL_Unit_CourseName, [](const QStringList &l) { return l.join(u','); });
    s[u"LL_Unit_CoursePassNum"_s] = nested(V::LL_Unit_CoursePassNum, numbers);
    s[u"LL_Unit_CourseTotalNum"_s] = nested(V::LL_Unit_CourseTotalNum, numbers);
    s[u"LL_Unit_CourseData"_s] = nested(V::LL_Unit_CourseData, records<DictationListRecord>);
    // The load state of each lesson as a number, at the same position as its record above: 0 for
    // not loaded, 2 for loaded.
    s[u"LL_Unit_CourseLoader"_s] = nested(V::LL_Unit_CourseLoader, numbers);
    s[u"LL_Custom_Num"_s] = QString::number(V::LL_Custom_Num);
    s[u"LL_Custom_Id"_s] = numbers(V::LL_Custom_Id);
    s[u"LL_Custom_Name"_s] = V::LL_Custom_Name.join(u',');
    s[u"LL_Custom_PassNum"_s] = numbers(V::LL_Custom_PassNum);
    s[u"LL_Custom_TotalNum"_s] = numbers(V::LL_Custom_TotalNum);
    s[u"LL_Custom_Data"_s] = records(V::LL_Custom_Data);
    s[u"LL_Custom_Loader"_s] = numbers(V::LL_Custom_Loader);
    s[u"LL_Book_Num"_s] = QString::number(V::LL_Book_Num);
    s[u"LL_Book_Id"_s] = numbers(V::LL_Book_Id);
    s[u"LL_Book_Name"_s] = V::LL_Book_Name.join(u',');
    s[u"LL_Book_Sys"_s] = numbers(V::LL_Book_Sys);
    s[u"LL_Book_HasClass"_s] = numbers(V::LL_Book_HasClass);
    s[u"LL_Book_HasChoose"_s] = numbers(V::LL_Book_HasChoose);
    // An index into the book lists rather than a book id; -1 stands for no chosen book.
    s[u"LL_NowChoose_Book"_s] = QString::number(V::LL_NowChoose_Book);
    return s;
}

// Holders as a fresh client has them, with values no reply below carries in
// the plain fields, so a field left alone shows.
void resetHolders()
{
    using C = Var_Class;
    // The holders are static and outlive a test row. Any field printed by classState() or
    // detailState() that is not reset here would carry a value from one row into the next.
    C::C_JoinClass_Num = 0;
    C::C_JoinClass_Id.clear();
    C::C_JoinClass_Name.clear();
    C::C_JoinClass_CreateDate.clear();
    C::C_JoinClass_InvitationCode.clear();
    C::C_JoinClass_SchoolId.clear();
    C::C_JoinClass_SchoolName.clear();
    C::C_JoinClass_ProvinceId.clear();
    C::C_JoinClass_ProvinceName.clear();
    C::C_JoinClass_CityId.clear();
    C::C_JoinClass_CityName.clear();
    C::C_JoinClass_CountyId.clear();
    C::C_JoinClass_CountyName.clear();
    C::C_JoinClass_UserRole.clear();
    C::C_JoinClass_UserPurview.clear();
    C::C_JoinClass_MemberData.clear();
    C::C_UnJoinClass_Num = 0;
    C::C_UnJoinClass_Id.clear();
    C::C_UnJoinClass_Name.clear();
    C::C_UnJoinClass_SchoolName.clear();
    C::C_UnJoinClass_ManagementName.clear();
    C::C_UnJoinClass_MessageId.clear();

    using L = Var_LanguageListen;
    L::LL_HasShow_Pass = L::LL_HasPlay_Sound = L::LL_HasShow_Pinyin = 9;
    L::LL_BookId = L::LL_StudyDetail = L::LL_NowOpen = L::LL_Wrong_PassNum = L::LL_Wrong_TotalNum = 9;
    // A load is expected to set this to 10000, so 55 left standing gives away a load that did not
    // touch it.
    L::LL_NowShow_Y = 55;
    // None of the indexes the rows expect, which are -1, 1 and 2. A load that finds no chosen book
    // therefore has to write -1 itself.
    L::LL_NowChoose_Book = 9;
    L::LL_Unit_Num = L::LL_Custom_Num = L::LL_Book_Num = 0;
    L::LL_Unit_Id.clear();
    L::LL_Unit_Name.clear();
    L::LL_Unit_PassNum.clear();
    L::LL_Unit_TotalNum.clear();
    L::LL_Unit_CourseNum.clear();
    L::LL_Unit_CourseId.clear();
    L::LL_Unit_CourseName.clear();
    L::LL_Unit_CoursePassNum.clear();
    L::LL_Unit_CourseTotalNum.clear();
    L::LL_Unit_CourseData.clear();
    L::LL_Unit_CourseLoader.clear();
    L::LL_Custom_Id.clear();
    L::LL_Custom_Name.clear();
    L::LL_Custom_PassNum.clear();
    L::LL_Custom_TotalNum.clear();
    L::LL_Custom_Data.clear();
    L::LL_Custom_Loader.clear();
    L::LL_Book_Id.clear();
    L::LL_Book_Name.clear();
    L::LL_Book_Sys.clear();
    L::LL_Book_HasClass.clear();
    L::LL_Book_HasChoose.clear();
}

// As if every lesson and custom list held had been downloaded since.
void markListsDownloaded()
{
    using L = Var_LanguageListen;
    // Both loops take references, so the new records land in the held lists and not in copies of
    // them.
    for (auto &lessons : L::LL_Unit_CourseData)
        for (auto &record : lessons)
            record = std::make_shared<DictationListRecord>();
    // Records and load states are parallel lists, so both are changed together; a record beside a
    // state of 0 would not look like a finished download.
    for (auto &loaders : L::LL_Unit_CourseLoader)
        std::fill(loaders.begin(), loaders.end(), int(LoadState::Loaded));
    for (auto &record : L::LL_Custom_Data)
        record = std::make_shared<DictationListRecord>();
    std::fill(L::LL_Custom_Loader.begin(), L::LL_Custom_Loader.end(), int(LoadState::Loaded));
    // Moved away from 10000 again, so that the reload after this has to put it back.
    L::LL_NowShow_Y = 55;
}

// With empty fields this is still a successful reply, just one without content; the rows for
// missing elements build on that.
QString reply(const QString &fields)
{
    return QStringLiteral("<root><success>1</success>") + fields + QStringLiteral("</root>");
}

// The identity travels as memberidentity and the rights as memberrole. member(20001, 王老师, 2, 1, 0)
// reads back from classState() as 20001/王老师/2/1/0.
QString member(int id, const QString &nick, int sex, int identity, int rights)
{
    return QStringLiteral("<member><memberid>%1</memberid><membernick>%2</membernick><membersex>%3</membersex>"
                          "<memberidentity>%4</memberidentity><memberrole>%5</memberrole></member>")
        .arg(id)
        .arg(nick)
        .arg(sex)
        .arg(identity)
        .arg(rights);
}

// A class with every field derived from its id; members appended.
QString cls(int id, const QString &members)
{
    // arg() replaces every %1 at once, so id 31 gives 班31, C31, school id 531 and 校31. The
    // prefixes keep the fields apart, so a value copied into the wrong one shows. The members go
    // in last and are not searched for markers again.
    return QStringLiteral("<cls><clsid>%1</clsid><clsname>班%1</clsname><createdt>2023</createdt><code>C%1</code>"
                          "<schoolid>5%1</schoolid><schoolname>校%1</schoolname><provinceid>11</provinceid>"
                          "<provincename>北京市</provincename><cityid>1101</cityid><cityname>北京</cityname>"
                          "<areaid>110108</areaid><areaname>海淀区</areaname>%2</cls>")
        .arg(id)
        .arg(members);
}

// Stands beside the cls elements, not inside one. The class id and the request id end up in
// different lists: pending(40, 7702) gives C_UnJoinClass_Id 40 and C_UnJoinClass_MessageId 7702.
// The one managernames element carries two names with a comma between them.
QString pending(int classId, int requestId)
{
    return QStringLiteral("<unpasscls><clsid>%1</clsid><clsname>班%1</clsname><schoolname>校%1</schoolname>"
                          "<managernames>张老师,刘老师</managernames><inviid>%2</inviid></unpasscls>")
        .arg(classId)
        .arg(requestId);
}

// passcnt and totalcnt also occur directly under root, where they fill LL_Wrong_PassNum and
// LL_Wrong_TotalNum; the nesting decides which is meant. The name is inserted before the numbers,
// so it must not contain a marker such as %3.
QString lesson(int id, const QString &name, int pass, int total)
{
    return QStringLiteral("<firstletter><firstletterid>%1</firstletterid><name>%2</name><passcnt>%3</passcnt>"
                          "<totalcnt>%4</totalcnt></firstletter>")
        .arg(id)
        .arg(name)
        .arg(pass)
        .arg(total);
}

// The unit's own counts are passed in and not summed from its lessons, and the holder is expected
// to show them as sent. In the first detail row 5 of 20 does match its lessons, 3 of 10 and 2 of
// 10.
QString unit(int id, const QString &name, int pass, int total, const QString &lessons)
{
    return QStringLiteral("<dy><dyid>%1</dyid><dyname>%2</dyname><dypasscnt>%3</dypasscnt><dytotalcnt>%4</dytotalcnt>"
                          "%5</dy>")
        .arg(id)
        .arg(name)
        .arg(pass)
        .arg(total)
        .arg(lessons);
}

// The total is sent as cnt here, not totalcnt as for a lesson: custom(5301, 我的易错字, 1, 6) ends as
// LL_Custom_PassNum 1 and LL_Custom_TotalNum 6.
QString custom(int id, const QString &name, int pass, int count)
{
    return QStringLiteral("<custom><customid>%1</customid><prjname>%2</prjname><passcnt>%3</passcnt><cnt>%4</cnt>"
                          "</custom>")
        .arg(id)
        .arg(name)
        .arg(pass)
        .arg(count);
}

// sys, cls and add land in LL_Book_Sys, LL_Book_HasClass and LL_Book_HasChoose, so book(202, ...,
// 1, 2, 1) gives 1, 2 and 1. An add of exactly 1 also marks the book as the chosen one.
QString book(int id, const QString &name, int sys, int cls, int add)
{
    return QStringLiteral("<item><id>%1</id><name>%2</name><sys>%3</sys><cls>%4</cls><add>%5</add></item>")
        .arg(id)
        .arg(name)
        .arg(sys)
        .arg(cls)
        .arg(add);
}

// A small reply of each kind whose copy shows in the holder.
QString smallReply(Kind kind)
{
    // Holds exactly one class or one unit; wire() relies on that when it expects a held count of
    // 1.
    return kind == Kind::Class ? reply(cls(7, member(UserId, QStringLiteral("x"), 1, 0, 2)))
                               : reply(unit(7, QStringLiteral("第一单元"), 0, 1, lesson(70, QStringLiteral("秋天"), 0, 1)));
}

// resetHolders() leaves both counts at 0, so a count of 1 seen inside a callback proves that the
// copy had already been made.
int heldCount(Kind kind)
{
    return kind == Kind::Class ? Var_Class::C_JoinClass_Num : Var_LanguageListen::LL_Unit_Num;
}

// What the callbacks saw, each time they ran.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    // -1 is neither a load state nor a count, so a callback that did not run cannot be mistaken
    // for one that saw 0.
    int flagSeen = -1;
    int heldSeen = -1;
    // Counts failures too, so a wait on it ends as soon as the request has an answer of either
    // kind.
    int calls() const { return successes + failures; }
};

} // namespace

// Lets Kind be a column type for addColumn() and QFETCH. The macro has to stand outside any
// namespace, hence its place after the closing brace.
Q_DECLARE_METATYPE(Kind)

class TestPreloadRequests : public QObject, private RequestFixture<Outcome>
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each data row, so every
    // row starts with fresh holders and account fields.
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();

    void classCopy_data();
    void classCopy();
    void detailCopy_data();
    void detailCopy();

    void demoReplies();

private:
    // upData, when given, receives the request text as it stands right after construction.
    QObject *start(Kind kind, Outcome *outcome, QString *upData = nullptr);
    // Loads one reply of that kind with the flag at 0 and waits for it.
    bool loadOnce(Kind kind, const QString &replyXml);
    // Checks just the fields named in expected; a row can leave out those it has nothing to say
    // about.
    void compareState(const QMap<QString, QString> &actual, const QStringList &expected);
};

void TestPreloadRequests::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestPreloadRequests::init()
{
    QVERIFY(setUp(TimeoutMs));

    // Set again for each row because tests change them: wire() replaces the session, and
    // demoReplies() the id and the nickname.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Net_Failure_Type = 0;
    Var_Basic::User_Id = UserId;
    Var_Basic::User_Session = QStringLiteral("ss-1");
    // The copy is expected to put this name on the user's own member entry, whatever nickname the
    // reply gives there.
    Var_Basic::User_NickName = QStringLiteral("小明");
    // The flags are static members, so the local object is not read; building it matters only for
    // what its constructor does.
    Var_Net flags;
    resetHolders();
}

void TestPreloadRequests::cleanup()
{
    // Comes before tearDown() because the callbacks write through the Outcome pointers they
    // captured, so the requests have to be over first.
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

QObject *TestPreloadRequests::start(Kind kind, Outcome *outcome, QString *upData)
{
    // Takes its snapshot inside the callback. Read later, the flag and the count could not show
    // whether they were set before the caller heard.
    auto seen = [kind, outcome] {
        outcome->flagSeen = flagOf(kind);
        outcome->heldSeen = heldCount(kind);
    };
    // Holds seen by value, since the request calls back long after start() and its locals are
    // gone.
    auto success = [outcome, seen] {
        ++outcome->successes;
        seen();
    };
    auto failure = [outcome, seen] {
        ++outcome->failures;
        seen();
    };
    ApiRequest *request = nullptr;
    if (kind == Kind::Class)
        request = new Net_Class(success, failure);
    else
        request = new Net_LL_Detail(success, failure);
    // Read straight after construction, so the text must already be built by then and uses the
    // account fields as they were before start().
    if (upData)
        *upData = request->str_UpData;
    // Each request made in this class goes into this list of the fixture, the sign-in ones of
    // demoReplies() included.
    m_requests.append(request);
    return request;
}

bool TestPreloadRequests::loadOnce(Kind kind, const QString &replyXml)
{
    // A finished load leaves the flag at 2, and rows with a "before" reply load twice; without
    // this the load-once flag would stand in the way of the second load.
    flagOf(kind) = LoadState::NotLoaded;
    // Scripted before the request is made, so the reply is ready when it arrives.
    m_service->scriptOnce(tagOf(kind), StandInReply::xml(replyXml));
    Outcome *result = outcome();
    start(kind, result);
    // False on a failure as well as on no answer within WaitMs. Waiting on calls() lets a failure
    // end the wait at once instead of using up the full 4000 ms.
    return QTest::qWaitFor([result] { return result->calls() > 0; }, WaitMs) && result->successes == 1;
}

void TestPreloadRequests::compareState(const QMap<QString, QString> &actual, const QStringList &expected)
{
    for (const QString &line : expected) {
        // Cuts at the first '=', so "LL_Unit_Id=" yields the key LL_Unit_Id and an empty expected
        // value.
        const QString key = line.section(u'=', 0, 0);
        // value() returns an empty text for an unknown key, so a misspelt name with an empty
        // expected value would pass without this check.
        QVERIFY2(actual.contains(key), qPrintable(key));
        // Compares whole lines so that a failure message names the field. A failed check returns
        // from this helper alone, which is why both callers make it their last step.
        QCOMPARE(key + u'=' + actual.value(key), line);
    }
}

void TestPreloadRequests::wire_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");

    // uid carries the session, not the user id. The session s&1<2> has to appear escaped, as
    // s&amp;1&lt;2&gt;.
    QTest::newRow("classes") << Kind::Class
                             << QStringLiteral("<user.CG_GetClassInfo><uid>s&amp;1&lt;2&gt;</uid></user.CG_GetClassInfo>");
    QTest::newRow("study list") << Kind::Detail
                                << QStringLiteral("<user.DX_GetStudyList24Tx><uid>s&amp;1&lt;2&gt;</uid>"
                                                  "</user.DX_GetStudyList24Tx>");
}

void TestPreloadRequests::wire()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    // Set before start() because the text is built during construction. The characters are ones
    // that would break the XML if sent unescaped.
    Var_Basic::User_Session = QStringLiteral("s&1<2>");
    m_service->script(tagOf(kind), StandInReply::xml(smallReply(kind)));

    Outcome *result = outcome();
    QString upData;
    start(kind, result, &upData);
    QCOMPARE(upData, text);
    // Checked before anything waits for the reply: the flag stands at Loading as soon as the
    // request exists.
    QCOMPARE(flagOf(kind), int(LoadState::Loading));
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    QCOMPARE(m_service->requests().size(), 1);
    const RecordedRequest request = m_service->requests().first();
    QCOMPARE(request.tag, tagOf(kind));
    // The raw text is still escaped while the parsed field below is back to s&1<2>, so both the
    // sending and the reading of the session are covered.
    QCOMPARE(request.rawXml, text);
    QCOMPARE(request.fields.size(), 1);
    QCOMPARE(request.fields.first().first, QStringLiteral("uid"));
    QCOMPARE(request.fields.first().second, QStringLiteral("s&1<2>"));
    // Copied before the caller hears, with the flag already at 2.
    QCOMPARE(result->flagSeen, int(LoadState::Loaded));
    // One class or unit from smallReply(), against 0 after init().
    QCOMPARE(result->heldSeen, 1);
    QCOMPARE(result->failures, 0);
}

void TestPreloadRequests::classCopy_data()
{
    QTest::addColumn<QString>("before"); // a reply loaded first, or none
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("expected");

    // Not the user, since its id differs from UserId. In class 31 it comes first, so the user's
    // role has to be found by id and not by position.
    const QString teacher = member(20001, QStringLiteral("王老师"), 2, 1, 0);
    QTest::newRow("classes, members and a pending request")
        << QString()
        << reply(cls(31, teacher + member(UserId, QStringLiteral("王小明"), 1, 0, 2))
                 + cls(32, member(UserId, QStringLiteral("明明"), 1, 2, 1)) + pending(40, 7702))
        << QStringList{
               u"C_JoinClass_Num=2"_s,
               u"C_JoinClass_Id=31,32"_s,
               u"C_JoinClass_Name=班31,班32"_s,
               u"C_JoinClass_CreateDate=2023,2023"_s,
               u"C_JoinClass_InvitationCode=C31,C32"_s,
               u"C_JoinClass_SchoolId=531,532"_s,
               u"C_JoinClass_SchoolName=校31,校32"_s,
               u"C_JoinClass_ProvinceId=11,11"_s,
               u"C_JoinClass_ProvinceName=北京市,北京市"_s,
               u"C_JoinClass_CityId=1101,1101"_s,
               u"C_JoinClass_CityName=北京,北京"_s,
               u"C_JoinClass_CountyId=110108,110108"_s,
               u"C_JoinClass_CountyName=海淀区,海淀区"_s,
               // The user's identity and rights come from the user's own member.
               u"C_JoinClass_UserRole=0,2"_s,
               u"C_JoinClass_UserPurview=2,1"_s,
               // memberrole holds memberidentity, memberpurview the reply's memberrole;
               // the user's own name is User_NickName in every class.
               u"C_JoinClass_MemberData=2:20001/王老师/2/1/0;10001/小明/1/0/2|1:10001/小明/1/2/1"_s,
               u"C_UnJoinClass_Num=1"_s,
               u"C_UnJoinClass_Id=40"_s,
               u"C_UnJoinClass_Name=班40"_s,
               u"C_UnJoinClass_SchoolName=校40"_s,
               u"C_UnJoinClass_ManagementName=张老师,刘老师"_s,
               u"C_UnJoinClass_MessageId=7702"_s,
           };
    // Success alone is a valid reply: the counts are 0 and the lists stay as empty as init() left
    // them.
    QTest::newRow("no class, no request")
        << QString() << reply(QString())
        << QStringList{u"C_JoinClass_Num=0"_s, u"C_JoinClass_Id="_s, u"C_JoinClass_MemberData="_s,
                       u"C_UnJoinClass_Num=0"_s, u"C_UnJoinClass_Id="_s};
    // The empty member reads as 1:0//0/0/0, that is one member with id 0, no name, and 0 for sex,
    // role and rights. Id 0 does not match the user, so no nickname is filled in.
    QTest::newRow("missing elements read 0 and empty")
        << QString() << reply(QStringLiteral("<cls><member/></cls><unpasscls/>"))
        << QStringList{u"C_JoinClass_Num=1"_s,          u"C_JoinClass_Id=0"_s,
                       u"C_JoinClass_Name="_s,          u"C_JoinClass_CreateDate=0"_s,
                       u"C_JoinClass_CountyId=0"_s,     u"C_JoinClass_UserRole=0"_s,
                       // A class without the user gives the user no rights in it.
                       u"C_JoinClass_UserPurview=2"_s,  u"C_JoinClass_MemberData=1:0//0/0/0"_s,
                       u"C_UnJoinClass_Num=1"_s,        u"C_UnJoinClass_Id=0"_s,
                       u"C_UnJoinClass_ManagementName="_s, u"C_UnJoinClass_MessageId=0"_s};
    // Entries are overwritten by index and the lists do not shrink: class 35 replaces 31 at index
    // 0 while 32 stays at index 1. Readers must therefore go by the count, 1 here, and not by the
    // size of a list.
    QTest::newRow("a reload with fewer entries leaves the rest unread")
        << reply(cls(31, member(UserId, QStringLiteral("a"), 1, 0, 2)) + cls(32, teacher) + pending(40, 1)
                 + pending(41, 2))
        << reply(cls(35, teacher) + pending(45, 5))
        << QStringList{u"C_JoinClass_Num=1"_s,
                       u"C_JoinClass_Id=35,32"_s,
                       u"C_JoinClass_Name=班35,班32"_s,
                       // The user is listed in neither the new class nor the old second
                       // one: a student without rights in each.
                       u"C_JoinClass_UserRole=0,0"_s,
                       u"C_JoinClass_UserPurview=2,2"_s,
                       u"C_JoinClass_MemberData=1:20001/王老师/2/1/0|1:20001/王老师/2/1/0"_s,
                       u"C_UnJoinClass_Num=1"_s,
                       u"C_UnJoinClass_Id=45,41"_s,
                       u"C_UnJoinClass_MessageId=5,2"_s};
}

void TestPreloadRequests::classCopy()
{
    QFETCH(QString, before);
    QFETCH(QString, reply);
    QFETCH(QStringList, expected);
    // An empty text means the row has no earlier load and starts from the cleared holders.
    if (!before.isEmpty())
        QVERIFY(loadOnce(Kind::Class, before));
    QVERIFY(loadOnce(Kind::Class, reply));
    compareState(classState(), expected);
}

void TestPreloadRequests::detailCopy_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("expected");

    // LL_NowChoose_Book is 1 because book 202, at index 1, has an add of 1. LL_NowShow_Y is not in
    // the reply; the load sets it. Each lesson and custom list gets its entry at once, with no
    // record and a load state of 0.
    QTest::newRow("settings, units, lessons, a custom list and books")
        << QString()
        << reply(QStringLiteral("<getpass>1</getpass><svoice>1</svoice><spinyin>0</spinyin><modelid>201</modelid>"
                                "<lxnr>2</lxnr><open>-1</open><passcnt>3</passcnt><totalcnt>9</totalcnt>")
                 + unit(2011, QStringLiteral("第一单元"), 5, 20,
                        lesson(20111, QStringLiteral("小蝌蚪找妈妈"), 3, 10) + lesson(20112, QStringLiteral("我是什么"), 2, 10))
                 + unit(2012, QStringLiteral("第二单元"), 0, 8, lesson(20121, QStringLiteral("场景歌"), 0, 8))
                 + custom(5301, QStringLiteral("我的易错字"), 1, 6)
                 + book(201, QStringLiteral("人教版二年级上册"), 1, 0, 0) + book(202, QStringLiteral("苏教版二年级上册"), 1, 2, 1)
                 + book(3021, QStringLiteral("班级词表"), 2, 1, 0))
        << QStringList{
               u"LL_HasShow_Pass=1"_s,
               u"LL_HasPlay_Sound=1"_s,
               u"LL_HasShow_Pinyin=0"_s,
               u"LL_NowShow_Y=10000"_s,
               u"LL_BookId=201"_s,
               u"LL_StudyDetail=2"_s,
               u"LL_NowOpen=-1"_s,
               u"LL_Wrong_PassNum=3"_s,
               u"LL_Wrong_TotalNum=9"_s,
               u"LL_Unit_Num=2"_s,
               u"LL_Unit_Id=2011,2012"_s,
               u"LL_Unit_Name=第一单元,第二单元"_s,
               u"LL_Unit_PassNum=5,0"_s,
               u"LL_Unit_TotalNum=20,8"_s,
               u"LL_Unit_CourseNum=2,1"_s,
               u"LL_Unit_CourseId=20111,20112|20121"_s,
               u"LL_Unit_CourseName=小蝌蚪找妈妈,我是什么|场景歌"_s,
               u"LL_Unit_CoursePassNum=3,2|0"_s,
               u"LL_Unit_CourseTotalNum=10,10|8"_s,
               u"LL_Unit_CourseData=none,none|none"_s,
               u"LL_Unit_CourseLoader=0,0|0"_s,
               u"LL_Custom_Num=1"_s,
               u"LL_Custom_Id=5301"_s,
               u"LL_Custom_Name=我的易错字"_s,
               u"LL_Custom_PassNum=1"_s,
               u"LL_Custom_TotalNum=6"_s,
               u"LL_Custom_Data=none"_s,
               u"LL_Custom_Loader=0"_s,
               u"LL_Book_Num=3"_s,
               u"LL_Book_Id=201,202,3021"_s,
               u"LL_Book_Name=人教版二年级上册,苏教版二年级上册,班级词表"_s,
               u"LL_Book_Sys=1,1,2"_s,
               u"LL_Book_HasClass=0,2,1"_s,
               u"LL_Book_HasChoose=0,1,0"_s,
               u"LL_NowChoose_Book=1"_s,
           };
    // Nothing counts or loads in a mode 0: a missing mode is character mode.
    QTest::newRow("nothing but success")
        << QString() << reply(QString())
        << QStringList{u"LL_HasShow_Pass=0"_s,  u"LL_HasPlay_Sound=0"_s, u"LL_HasShow_Pinyin=0"_s,
                       u"LL_NowShow_Y=10000"_s, u"LL_BookId=0"_s,        u"LL_StudyDetail=1"_s,
                       u"LL_NowOpen=0"_s,       u"LL_Wrong_PassNum=0"_s, u"LL_Wrong_TotalNum=0"_s,
                       u"LL_Unit_Num=0"_s,      u"LL_Unit_Id="_s,        u"LL_Custom_Num=0"_s,
                       u"LL_Custom_Id="_s,      u"LL_Book_Num=0"_s,      u"LL_Book_Id="_s,
                       u"LL_NowChoose_Book=-1"_s};
    // 3.9 is cut to 3. The first unit has one lesson with id 0 and the second has none, hence
    // "0|"; the lone comma in LL_Unit_Name separates two empty names. A negative open value is
    // kept as sent.
    QTest::newRow("empty elements read 0 and empty")
        << QString()
        << reply(QStringLiteral("<open>-2</open><dy><dypasscnt>3.9</dypasscnt><firstletter/></dy><dy/><custom/><item/>"))
        << QStringList{u"LL_NowOpen=-2"_s,           u"LL_Unit_Num=2"_s,
                       u"LL_Unit_Id=0,0"_s,          u"LL_Unit_Name=,"_s,
                       u"LL_Unit_PassNum=3,0"_s,     u"LL_Unit_CourseNum=1,0"_s,
                       u"LL_Unit_CourseId=0|"_s,     u"LL_Unit_CourseLoader=0|"_s,
                       u"LL_Custom_Num=1"_s,         u"LL_Custom_Id=0"_s,
                       u"LL_Custom_TotalNum=0"_s,    u"LL_Custom_Loader=0"_s,
                       u"LL_Book_Num=1"_s,           u"LL_Book_Id=0"_s,
                       u"LL_Book_HasChoose=0"_s,     u"LL_NowChoose_Book=-1"_s};
    // A mode of 2 is kept, as the first row shows; 3, like a missing mode, becomes 1.
    QTest::newRow("a mode other than the two reads as character mode")
        << QString() << reply(QStringLiteral("<lxnr>3</lxnr>")) << QStringList{u"LL_StudyDetail=1"_s};
    QTest::newRow("a mode that is no number reads as character mode")
        << QString() << reply(QStringLiteral("<lxnr>x</lxnr>")) << QStringList{u"LL_StudyDetail=1"_s};
    // Books 1 and 3 have an add of 1, at indexes 0 and 2, so 2 remains. Book 4 keeps its 2 in
    // LL_Book_HasChoose but does not count as chosen.
    QTest::newRow("the last chosen book wins")
        << QString()
        << reply(book(1, QStringLiteral("甲"), 1, 0, 1) + book(2, QStringLiteral("乙"), 1, 0, 0)
                 + book(3, QStringLiteral("丙"), 1, 0, 1) + book(4, QStringLiteral("丁"), 1, 0, 2))
        << QStringList{u"LL_Book_Num=4"_s, u"LL_Book_HasChoose=1,0,1,2"_s, u"LL_NowChoose_Book=2"_s};
    // Between the loads every list held was downloaded; the reload forgets
    // the downloads it lists again and leaves the others, unread, in place.
    QTest::newRow("a reload with fewer entries leaves the rest unread")
        << reply(unit(1, QStringLiteral("一"), 0, 2, lesson(11, QStringLiteral("甲"), 0, 1) + lesson(12, QStringLiteral("乙"), 0, 1))
                 + unit(2, QStringLiteral("二"), 0, 1, lesson(21, QStringLiteral("丙"), 0, 1))
                 + custom(51, QStringLiteral("表一"), 0, 1) + custom(52, QStringLiteral("表二"), 0, 1)
                 + book(201, QStringLiteral("书一"), 1, 0, 0) + book(202, QStringLiteral("书二"), 1, 0, 1))
        << reply(unit(3, QStringLiteral("三"), 0, 1, lesson(31, QStringLiteral("丁"), 0, 1))
                 + custom(53, QStringLiteral("表三"), 0, 1) + book(203, QStringLiteral("书三"), 1, 0, 0))
        << QStringList{u"LL_NowShow_Y=10000"_s,
                       u"LL_Unit_Num=1"_s,
                       u"LL_Unit_Id=3,2"_s,
                       u"LL_Unit_CourseNum=1,1"_s,
                       u"LL_Unit_CourseId=31|21"_s,
                       u"LL_Unit_CourseData=none|record"_s,
                       u"LL_Unit_CourseLoader=0|2"_s,
                       u"LL_Custom_Num=1"_s,
                       u"LL_Custom_Id=53,52"_s,
                       u"LL_Custom_Data=none,record"_s,
                       u"LL_Custom_Loader=0,2"_s,
                       u"LL_Book_Num=1"_s,
                       u"LL_Book_Id=203,202"_s,
                       u"LL_Book_HasChoose=0,1"_s,
                       u"LL_NowChoose_Book=-1"_s};
}

void TestPreloadRequests::detailCopy()
{
    QFETCH(QString, before);
    QFETCH(QString, reply);
    QFETCH(QStringList, expected);
    if (!before.isEmpty()) {
        QVERIFY(loadOnce(Kind::Detail, before));
        // Gives every held list a record and the state 2. In the reload row the relisted unit must
        // then go back to none and 0, while the second unit keeps its record and 2.
        markListsDownloaded();
    }
    QVERIFY(loadOnce(Kind::Detail, reply));
    compareState(detailState(), expected);
}

void TestPreloadRequests::demoReplies()
{
    QVERIFY(m_service->loadDemo());
    // The id and nickname from init() are cleared, so the values compared at the end have to come
    // from signing in.
    Var_Basic::User_Id = 0;
    Var_Basic::User_NickName.clear();
    Var_Basic::User_Name = QStringLiteral("demo");
    Var_Basic::User_Password = QStringLiteral("123456");
    Var_Basic::System_Type = 1;

    int signedIn = 0;
    // signedIn counts both steps. Net_Start is made only after the login has succeeded, and since
    // the failure callbacks do nothing, a failure shows as a timeout of the wait.
    m_requests.append(new Net_Login([&signedIn] { ++signedIn; }, [] {}));
    QTRY_COMPARE_WITH_TIMEOUT(signedIn, 1, WaitMs);
    m_requests.append(new Net_Start([&signedIn] { ++signedIn; }, [] {}));
    QTRY_COMPARE_WITH_TIMEOUT(signedIn, 2, WaitMs);

    Outcome *classes = outcome();
    Outcome *study = outcome();
    // Started without a wait in between, so both loads are under way together; the sum of
    // successes reaches 2 only when both have come in.
    start(Kind::Class, classes);
    start(Kind::Detail, study);
    QTRY_COMPARE_WITH_TIMEOUT(classes->successes + study->successes, 2, WaitMs);

    // The demo user is a pupil of the first class and the founding teacher of
    // the second, listed under the account's nickname in both.
    const QMap<QString, QString> cls = classState();
    QCOMPARE(cls.value(u"C_JoinClass_Num"_s), u"2"_s);
    QCOMPARE(cls.value(u"C_JoinClass_Name"_s), u"二年级（3）班,三年级（2）班"_s);
    // Role and rights go by class index: 0 with 2 in the first class, 1 with 0 in the second.
    QCOMPARE(cls.value(u"C_JoinClass_UserRole"_s), u"0,1"_s);
    QCOMPARE(cls.value(u"C_JoinClass_UserPurview"_s), u"2,0"_s);
    QVERIFY2(cls.value(u"C_JoinClass_MemberData"_s).startsWith(u"3:"_s), qPrintable(cls.value(u"C_JoinClass_MemberData"_s)));
    // The id followed by the nickname must occur twice, once in the member list of each class.
    QCOMPARE(cls.value(u"C_JoinClass_MemberData"_s).count(QStringLiteral("%1/%2/").arg(Var_Basic::User_Id).arg(u"小明"_s)), 2);
    QCOMPARE(cls.value(u"C_UnJoinClass_Num"_s), u"1"_s);

    using L = Var_LanguageListen;
    QCOMPARE(L::LL_Unit_Num, 2);
    QVERIFY(L::LL_Book_Num >= 2);
    // Has to come before the next line, because at() must not be called with the -1 that stands
    // for no chosen book.
    QVERIFY(L::LL_NowChoose_Book >= 0);
    // The book marked as chosen in the list and the current book id are separate parts of the
    // reply, and in the demo data they must name the same book.
    QCOMPARE(L::LL_Book_Id.at(L::LL_NowChoose_Book), L::LL_BookId);
    QCOMPARE(L::LL_Custom_Num, 1);
}

QUELVA_TEST_MAIN(TestPreloadRequests)
#include "tst_preload_requests.moc"
