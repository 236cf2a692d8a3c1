// The result uploads of a run over a lesson or a custom word list: what they
// write into the list's record and the wrong-word book, what goes on the
// wire to the stand-in service, and which counts a success or a failure
// leaves; then a run stored by the demo service and loaded again.
#include "LanguageListen/DictationListRecord.h"
#include "LanguageListen/Net/ListSituation.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Net/Net_LL_CourseSituation.h"
#include "LanguageListen/Net/Net_LL_CustomSituation.h"
#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/Net_Login.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/ListRunModel.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using TestSupport::UpEntry;

namespace {

// Ten times the request timeout is left for waiting, so a request that runs into its 400 ms limit
// is still reported within the 4000 ms a test waits.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = TimeoutMs * 10;

using V = Var_LanguageListen;

// The same name is the root element of the expected texts in wire_data(), so a change here has to
// be made there as well.
const QString UploadTag = u"user.DX_UplTx"_s;

// The list's and the book's texts at the start, as passes() and wrongBook() give them.
const QString ListAtStart = u"1:1,1 0:0,0 1:1,1,1 1:1,1,1"_s;
// An entry reads id/sys, character, pinyin, phrase, then the pass flag and one mark per character
// of the phrase: 1 right, 2 wrong, 0 unwritten. The list's text uses the same flag and marks
// without the words. Entries stand in book order, so a test also sees where a new word went.
const QString BookAtStart = u"2/1 小 xiǎo 大小 1:1,1 | 9/0 书 shū 书本 0:2,0"_s;

// Unit 0's counts, its lessons', the custom list's and the book's as
// "unit p/t; lessons p/t p/t; custom p/t; book p/t".
QString storedCounts()
{
    // Each arg() fills the lowest marker still left, so the order of the calls is the order of the
    // text. Every index is fixed: the text describes whichever custom list stands first at the
    // moment of the call.
    return u"%1/%2; %3/%4 %5/%6; %7/%8; %9/%10"_s.arg(V::LL_Unit_PassNum.at(0))
        .arg(V::LL_Unit_TotalNum.at(0))
        .arg(V::LL_Unit_CoursePassNum.at(0).at(0))
        .arg(V::LL_Unit_CourseTotalNum.at(0).at(0))
        .arg(V::LL_Unit_CoursePassNum.at(0).at(1))
        .arg(V::LL_Unit_CourseTotalNum.at(0).at(1))
        .arg(V::LL_Custom_PassNum.at(0))
        .arg(V::LL_Custom_TotalNum.at(0))
        .arg(V::LL_Wrong_PassNum)
        .arg(V::LL_Wrong_TotalNum);
}
// The unit is the sum of its lessons: 0 + 1 passed of 4 + 5. The lesson's stored 0/4 differs on
// purpose from the 3 passes in ListAtStart, so a test can tell counts that were stored anew from
// counts left as they were.
const QString CountsAtStart = u"1/9; 0/4 1/5; 0/4; 1/2"_s;

// 大 right at once, 蝌 wrong twice in three answers with its middle
// character written wrong.
QList<UpEntry> twoEntries()
{
    // The fields are id, sys, wrong count, marks and number of answers, as the items in
    // wire_data() show: 3, 1, 2, {1, 2, 1}, 3 goes out as topicid 3, sys 1, wrongcnt 2, cyrecord
    // 1,2,1 and docnt 3.
    return {{1, 1, 0, {1, 1}, 1}, {3, 1, 2, {1, 2, 1}, 3}};
}

// Selects both the upload class in upload() and the record that record() reads back, so one test
// body serves both kinds of list.
enum class List { Lesson, Custom };

} // namespace

// Data columns carry their values as meta types, which these two need to be declared for. The
// macro specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<UpEntry>)
Q_DECLARE_METATYPE(List)

class TestListSituation : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the _data slot of the same name and runs it once per row, with
    // init() and cleanup() around every row, so rows must not build on one another.
    void writes_data();
    void writes();
    void wire_data();
    void wire();
    void successStoresCounts_data();
    void successStoresCounts();
    void customCountsFollowTheListById();
    void failureKeepsWritesNotCounts_data();
    void failureKeepsWritesNotCounts();
    void listGoneSendsNothing();
    void demoStoresTheRun();

private:
    ListSituation *upload(List list, const ListenUpData &data);
    std::shared_ptr<DictationListRecord> record(List list) const;
};

void TestListSituation::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
}

void TestListSituation::init()
{
    QVERIFY(setUp(TimeoutMs));
    // This id is the uid in the expected texts of wire_data().
    signIn(u"ss-1"_s);
    TestSupport::setListRunModel();
    // Starts away from 0 so that both outcomes show: a success takes it to 0, a failure leaves the
    // 2.
    Var_Net::Net_M_StatisticsListen_Success = 2;
}

void TestListSituation::cleanup()
{
    QVERIFY(waitEnded(WaitMs));
    tearDown();
}

ListSituation *TestListSituation::upload(List list, const ListenUpData &data)
{
    // The data does not say which list is meant. The upload takes that from the Var_LanguageListen
    // selection, which is why listGoneSendsNothing() only has to change LL_ShowCustom.
    if (list == List::Lesson)
        return start<Net_LL_CourseSituation>(data);
    return start<Net_LL_CustomSituation>(data);
}

std::shared_ptr<DictationListRecord> TestListSituation::record(List list) const
{
    // Holds only while the uploaded list is the first one; customCountsFollowTheListById() moves
    // it and therefore compares the counts directly.
    return list == List::Lesson ? V::courseData(0, 0) : V::LL_Custom_Data.at(0);
}

void TestListSituation::writes_data()
{
    // Type 1 is a practice and 0 a paper dictation. The last two columns are the texts expected
    // after the write, in the form of ListAtStart and BookAtStart.
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<UpEntry>>("entries");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("book");

    // Entry 3 turns the third item from 1:1,1,1 into 0:1,2,1. The new book entry does not take
    // over those marks: it gets three zeros, one for each character of 小蝌蚪. 大 was right and adds
    // nothing to the book.
    QTest::newRow("a practice writes every entry's item; a new book word starts unwritten")
        << 1 << twoEntries() << u"1:1,1 0:0,0 0:1,2,1 1:1,1,1"_s
        << u"3/1 蝌 kē 小蝌蚪 0:0,0,0 | "_s + BookAtStart;
    // Each new word goes in front of the book, so 3/1 is added first and then pushed back by 3/2.
    // Both have id 3, so a lookup by id alone would merge them.
    QTest::newRow("new wrong words stand in reverse order; another sys is another word")
        << 1 << QList<UpEntry>{{3, 1, 1, {2, 1, 1}}, {3, 2, 1, {1, 1, 2}}} << u"1:1,1 0:0,0 0:2,1,1 0:1,1,2"_s
        << u"3/2 蚪 dǒu 小蝌蚪 0:0,0,0 | 3/1 蝌 kē 小蝌蚪 0:0,0,0 | "_s + BookAtStart;
    // 小 keeps its place while 1:1,1 becomes 0:0,0; the run's own marks 2,1 go to the list only.
    QTest::newRow("a wrong word in the book is reset there, not added again")
        << 1 << QList<UpEntry>{{2, 1, 1, {2, 1}}} << u"1:1,1 0:2,1 1:1,1,1 1:1,1,1"_s
        << u"2/1 小 xiǎo 大小 0:0,0 | 9/0 书 shū 书本 0:2,0"_s;
    QTest::newRow("a right word leaves its book entry alone")
        << 1 << QList<UpEntry>{{2, 1, 0, {1, 1}}} << u"1:1,1 1:1,1 1:1,1,1 1:1,1,1"_s << BookAtStart;
    // These are the entries of the first row, so the type alone makes the difference: the list
    // keeps its start text, yet 蝌 still enters the book.
    QTest::newRow("paper dictation leaves the list alone")
        << 0 << twoEntries() << ListAtStart << u"3/1 蝌 kē 小蝌蚪 0:0,0,0 | "_s + BookAtStart;
    // Id 7 is not among the list's items, so there is nothing to mark there. The character, pinyin
    // and phrase for the book have to be found elsewhere.
    QTest::newRow("an item gone from the list: its book word comes from the run set")
        << 1 << QList<UpEntry>{{7, 1, 1, {2, 2}}} << ListAtStart << u"7/1 妈 mā 妈妈 0:0,0 | "_s + BookAtStart;
    QTest::newRow("an item in neither changes nothing")
        << 1 << QList<UpEntry>{{8, 1, 1, {2}}} << ListAtStart << BookAtStart;
}

void TestListSituation::writes()
{
    QFETCH(int, type);
    QFETCH(QList<UpEntry>, entries);
    QFETCH(QString, list);
    QFETCH(QString, book);
    const auto lesson = V::courseData(0, 0);
    // Called directly, without starting an upload, so these rows see the writes alone and no
    // request is involved.
    ListSituation::FunWriteResults(TestSupport::upData(entries, type), lesson.get());
    QCOMPARE(TestSupport::passes(*lesson), list);
    QCOMPARE(TestSupport::wrongBook(), book);

    // Written again, as a retry of the same record writes: nothing more changes.
    ListSituation::FunWriteResults(TestSupport::upData(entries, type), lesson.get());
    QCOMPARE(TestSupport::passes(*lesson), list);
    // 蝌 is now found in the book by id and sys and reset to the zeros it already has; adding
    // without that lookup would show it twice here.
    QCOMPARE(TestSupport::wrongBook(), book);
}

void TestListSituation::wire_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<QList<UpEntry>>("entries");
    QTest::addColumn<QString>("text");

    // After the writes: 大小 and 蚪 passed, 小 and 蝌 not; 4 entries in
    // character mode, 2 phrases, both passed; the book holds 蝌 in front.
    const QString counts = u"<lxnr1totalcnt>4</lxnr1totalcnt><lxnr1passcnt>2</lxnr1passcnt>"
                           "<lxnr2totalcnt>2</lxnr2totalcnt><lxnr2passcnt>2</lxnr2passcnt>"
                           "<lxnr1totalcnt_ct>3</lxnr1totalcnt_ct><lxnr1passcnt_ct>1</lxnr1passcnt_ct>"
                           "<lxnr2totalcnt_ct>3</lxnr2totalcnt_ct><lxnr2passcnt_ct>1</lxnr2passcnt_ct>"_s;
    // One item per entry, in the order of the entries. The marks are joined by commas, and a wrong
    // count above 0 goes with pass 0.
    const QString items = u"<item><topicid>1</topicid><pass>1</pass><docnt>1</docnt><wrongcnt>0</wrongcnt>"
                          "<cyrecord>1,1</cyrecord><sys>1</sys></item>"
                          "<item><topicid>3</topicid><pass>0</pass><docnt>3</docnt><wrongcnt>2</wrongcnt>"
                          "<cyrecord>1,2,1</cyrecord><sys>1</sys></item>"_s;
    // A lesson fills firstletterid and leaves customid empty, a custom list the reverse. The
    // unused element is still sent, and the rest of the text is the same for both.
    QTest::newRow("lesson") << List::Lesson << twoEntries()
                            << u"<user.DX_UplTx><uid>ss-1</uid><id>201</id><txlx>1</txlx>"
                               "<firstletterid>1001</firstletterid><customid></customid><usedtime>30</usedtime>"_s
                                   + counts + items + u"</user.DX_UplTx>"_s;
    QTest::newRow("custom list") << List::Custom << twoEntries()
                                 << u"<user.DX_UplTx><uid>ss-1</uid><id>201</id><txlx>1</txlx>"
                                    "<firstletterid></firstletterid><customid>5301</customid><usedtime>30</usedtime>"_s
                                        + counts + items + u"</user.DX_UplTx>"_s;
    // With nothing written the counts are those of the start: 3 of 4 passed in ListAtStart, and 1
    // of 2 in the book.
    QTest::newRow("no entry sends the counts alone")
        << List::Lesson << QList<UpEntry>{}
        << u"<user.DX_UplTx><uid>ss-1</uid><id>201</id><txlx>1</txlx><firstletterid>1001</firstletterid>"
           "<customid></customid><usedtime>30</usedtime><lxnr1totalcnt>4</lxnr1totalcnt><lxnr1passcnt>3</lxnr1passcnt>"
           "<lxnr2totalcnt>2</lxnr2totalcnt><lxnr2passcnt>2</lxnr2passcnt><lxnr1totalcnt_ct>2</lxnr1totalcnt_ct>"
           "<lxnr1passcnt_ct>1</lxnr1passcnt_ct><lxnr2totalcnt_ct>2</lxnr2totalcnt_ct>"
           "<lxnr2passcnt_ct>1</lxnr2passcnt_ct></user.DX_UplTx>"_s;
}

void TestListSituation::wire()
{
    QFETCH(List, list);
    QFETCH(QList<UpEntry>, entries);
    QFETCH(QString, text);
    // The reply is scripted before the upload starts, so it is ready when the request arrives.
    m_service->script(UploadTag, StandInReply::success());
    CallCounts *result = outcome();
    ListenUpData data = TestSupport::upData(entries);
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(list, data);
    // Written before anything went out.
    QCOMPARE(sent(UploadTag).size(), 0);
    // Without entries the list keeps its start text, so this expected text would not fit that row.
    if (!entries.isEmpty())
        QCOMPARE(TestSupport::passes(*record(list)), u"1:1,1 0:0,0 0:1,2,1 1:1,1,1"_s);
    // Waits for either outcome, not for a success, so a failure ends the wait at once and shows in
    // the next comparison.
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(sent(UploadTag).size(), 1);
    // Compares the raw text, so the order of the elements and the empty ones count too.
    QCOMPARE(sent(UploadTag).first().rawXml, text);
}

void TestListSituation::successStoresCounts_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("counts");

    // Lesson 1001 becomes 2 of 4 (character mode) or 2 of 2 (phrase mode);
    // the unit adds lesson 1002's stored 1 of 5; the book becomes 1 of 3.
    QTest::newRow("lesson, character mode") << List::Lesson << 1 << u"3/9; 2/4 1/5; 0/4; 1/3"_s;
    // In phrase mode the unit is 2 + 1 passed of 2 + 5, hence 3/7, where character mode gives 2 +
    // 1 of 4 + 5. The book's 1/3 is the same in both modes.
    QTest::newRow("lesson, phrase mode") << List::Lesson << 2 << u"3/7; 2/2 1/5; 0/4; 1/3"_s;
    // A custom list belongs to no unit, so the unit and its lessons keep their start counts.
    QTest::newRow("custom list, character mode") << List::Custom << 1 << u"1/9; 0/4 1/5; 2/4; 1/3"_s;
    QTest::newRow("custom list, phrase mode") << List::Custom << 2 << u"1/9; 0/4 1/5; 2/2; 1/3"_s;
}

void TestListSituation::successStoresCounts()
{
    QFETCH(List, list);
    QFETCH(int, mode);
    QFETCH(QString, counts);
    // The mode decides which of the two count pairs is stored locally; the request carries both.
    V::LL_StudyDetail = mode;
    m_service->script(UploadTag, StandInReply::success());
    CallCounts *result = outcome();
    QString seen;
    ListenUpData data = TestSupport::upData(twoEntries());
    // The snapshot is taken inside the callback. Read after the wait, the counts would look the
    // same even if they had been stored after the caller was told.
    data.funsuccess = [result, &seen] {
        ++result->successes;
        // Stored before the caller hears.
        seen = storedCounts() + u" stats "_s + QString::number(Var_Net::Net_M_StatisticsListen_Success);
    };
    data.funfailure = result->failure();
    upload(list, data);
    // The list and the book are already written at this point, but the counts wait for the reply.
    QCOMPARE(storedCounts(), CountsAtStart);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(seen, counts + u" stats 0"_s);
}

void TestListSituation::customCountsFollowTheListById()
{
    m_service->script(UploadTag, StandInReply::success());
    CallCounts *result = outcome();
    ListenUpData data = TestSupport::upData(twoEntries());
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(List::Custom, data);
    // A list made meanwhile goes in front and shifts the uploaded one.
    V::LL_Custom_Num = 2;
    // These lists run in parallel by index, so all of them get a front element; leaving one out
    // would pair ids with another list's counts.
    V::LL_Custom_Id.prepend(5302);
    V::LL_Custom_Name.prepend(u"新的"_s);
    V::LL_Custom_PassNum.prepend(0);
    V::LL_Custom_TotalNum.prepend(0);
    V::LL_Custom_Data.prepend(nullptr);
    V::LL_Custom_Loader.prepend(LoadState::NotLoaded);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    // The uploaded 5301 now stands at index 1 and gets its 2 of 4 there. Storing by the index held
    // at the start would have put them on the new list.
    QCOMPARE(V::LL_Custom_PassNum, (QList<int>{0, 2}));
    QCOMPARE(V::LL_Custom_TotalNum, (QList<int>{0, 4}));
}

void TestListSituation::failureKeepsWritesNotCounts_data()
{
    QTest::addColumn<List>("list");
    QTest::addColumn<bool>("refused"); // else the service drops the connection

    QTest::newRow("lesson, refused") << List::Lesson << true;
    QTest::newRow("custom list, refused") << List::Custom << true;
    QTest::newRow("lesson, connection dropped") << List::Lesson << false;
}

void TestListSituation::failureKeepsWritesNotCounts()
{
    QFETCH(List, list);
    QFETCH(bool, refused);
    // A refusal is an answer from the service, a dropped connection is none; both must leave the
    // same state behind.
    m_service->script(UploadTag, refused ? StandInReply::refused(u"不行"_s) : StandInReply::dropConnection());
    CallCounts *result = outcome();
    ListenUpData data = TestSupport::upData(twoEntries());
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(list, data);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->failures, 1);
    // The writes were made before sending and are not rolled back, so list and book keep the run
    // although it did not reach the service's counts.
    QCOMPARE(TestSupport::passes(*record(list)), u"1:1,1 0:0,0 0:1,2,1 1:1,1,1"_s);
    QCOMPARE(TestSupport::wrongBook(), u"3/1 蝌 kē 小蝌蚪 0:0,0,0 | "_s + BookAtStart);
    QCOMPARE(storedCounts(), CountsAtStart);
    QCOMPARE(Var_Net::Net_M_StatisticsListen_Success, 2);
}

void TestListSituation::listGoneSendsNothing()
{
    V::LL_ShowCustom = 1; // no such list
    CallCounts *result = outcome();
    ListenUpData data = TestSupport::upData(twoEntries());
    data.funsuccess = result->success();
    data.funfailure = result->failure();
    upload(List::Custom, data);
    QCOMPARE(result->calls(), 0); // reported later, never inside the constructor
    QTRY_COMPARE_WITH_TIMEOUT(result->failures, 1, WaitMs);
    QVERIFY(allAnswered());
    QCOMPARE(m_service->requests().size(), 0);
    // With no list there is no write either: 蝌 was wrong in this run, yet it is not added to the
    // book.
    QCOMPARE(TestSupport::wrongBook(), BookAtStart);
}

void TestListSituation::demoStoresTheRun()
{
    QVERIFY(m_service->loadDemo());
    // Net_Login is given only its callbacks, so the name and password have to be set here before
    // it starts.
    Var_Basic::User_Name = u"demo"_s;
    Var_Basic::User_Password = u"123456"_s;
    CallCounts *steps = outcome();
    // Runs one request to its end. All steps share one counter, so the count is taken before the
    // start, and a failure in any step makes that step and every later one return false.
    const auto step = [this, steps](auto make) {
        const int before = steps->calls();
        make(steps->success(), steps->failure());
        return QTest::qWaitFor([&] { return steps->calls() > before; }, WaitMs) && steps->failures == 0;
    };
    // Fetches everything afresh: constructing Var_Net resets the load flags, and the lesson's
    // cached record and loader state are cleared. Without that the second call could compare the
    // local writes with themselves. The three requests run in order and stop at the first failure.
    const auto load = [&] {
        Var_Net flags;
        V::LL_Unit_CourseData[0][0] = nullptr;
        V::LL_Unit_CourseLoader[0][0] = LoadState::NotLoaded;
        return step([this](Callback ok, Callback no) { start<Net_LL_Detail>(ok, no); })
               && step([this](Callback ok, Callback no) { start<Net_LL_CourseExan>(0, 0, ok, no); })
               && step([this](Callback ok, Callback no) { start<Net_LL_Wrong>(ok, no); });
    };
    QVERIFY(step([this](Callback ok, Callback no) { start<Net_Login>(ok, no); }));
    QVERIFY(load());
    V::LL_ShowStart_Type = 1;
    V::LL_ShowUnit = 0;
    V::LL_ShowCourse = 0;
    const auto lesson = V::courseData(0, 0);
    QVERIFY(lesson);
    const int wrongBefore = V::LL_WrongExam_Num;
    const int at = lesson->indexOf(201101, 1); // 两 in 两边, passed in the demo
    QVERIFY(at >= 0);
    // The item has to start as passed; only then does the 0 read after the reload prove that the
    // run was stored.
    QCOMPARE(lesson->exampass.at(at), 1);
    // With an empty run set, the book word for 201101 can only come from the lesson's own item.
    TestSupport::setRunSet({});

    ListenUpData data = TestSupport::upData({{201101, 1, 2, {2, 1}, 3}, {201102, 1, 0, {1, 1}, 1}});
    QVERIFY(step([&](Callback ok, Callback no) {
        data.funsuccess = ok;
        data.funfailure = no;
        start<Net_LL_CourseSituation>(data);
    }));
    // The pair for character mode as it was sent, to be matched with what the success stored
    // locally.
    const QString countsSent = TestSupport::field(sent(UploadTag).first(), u"lxnr1passcnt"_s) + u'/'
                               + TestSupport::field(sent(UploadTag).first(), u"lxnr1totalcnt"_s);
    const QString stored = u"%1/%2"_s.arg(V::LL_Unit_CoursePassNum.at(0).at(0)).arg(V::LL_Unit_CourseTotalNum.at(0).at(0));
    QCOMPARE(stored, countsSent);

    QVERIFY(load());
    // A new record from the service; lesson still holds the old one with the local writes.
    const auto again = V::courseData(0, 0);
    QVERIFY(again);
    const int at1 = again->indexOf(201101, 1);
    const int at2 = again->indexOf(201102, 1);
    QCOMPARE(again->exampass.at(at1), 0);
    QCOMPARE(again->exampassresult.at(at1), (QList<int>{2, 1}));
    QCOMPARE(again->exampass.at(at2), 1);
    QCOMPARE(again->exampassresult.at(at2), (QList<int>{1, 1}));
    // The counts now come from the service and must agree with those the upload had stored
    // locally.
    QCOMPARE(u"%1/%2"_s.arg(V::LL_Unit_CoursePassNum.at(0).at(0)).arg(V::LL_Unit_CourseTotalNum.at(0).at(0)), stored);
    QCOMPARE(V::LL_WrongExam_Id.first(), 201101);
    QCOMPARE(V::LL_WrongExam_Pass.first(), 0);
    // The book entry comes back unwritten, while the lesson's item above kept the marks 2,1.
    QCOMPARE(V::LL_WrongExam_PassResult.first(), (QList<int>{0, 0}));
    // Not strictly greater, because a word already in the book is reset there and adds no entry.
    QVERIFY(V::LL_WrongExam_Num >= wrongBefore);
}

QUELVA_TEST_MAIN(TestListSituation)
#include "tst_ll_situation.moc"
