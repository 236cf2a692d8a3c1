// The home page's state and its requests against the stand-in service over
// loopback: the hub load and its fill, the wrong-question book's overview and
// its fill, the removal request, the list changes that keep every array in
// step, and the lookups by exercise identity. Their load-once flag is tested
// with the other cached requests (tst_cached_requests).
#include "DivozOdedur/Net/Net_WK_Detail.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "HomePage/MainDataRecord.h"
#include "HomePage/Net/Net_HP_DeleteExercise.h"
#include "HomePage/Net/Net_HomePage.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Var_Language.h"
#include "Mine/StatisticsRecordSet.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>
#include <set>
#include <utility>

namespace {

// Handed to the fixture in init as the request time-out. It is short because the time-out row of
// deleteReadsExerciseWhenBuilt has to sit through the whole of it.
constexpr int TimeoutMs = 400;
// Upper bound for the polls, not a delay: they return as soon as the condition holds. It must stay
// well above TimeoutMs, or a request that ends by timing out could not report its failure before
// the poll gives up.
constexpr int WaitMs = TimeoutMs * 10;

using V = Var_HomePage;
using B = Var_DivozOdedur;

// The two requests that carry a load flag and can share start(). The removal request has no such
// flag here, so the tests build it directly.
enum class Load { HomePage, WKDetail };

// Returns a reference to the static flag itself, so a callback that calls this reads the value at
// the moment it runs.
int &flagOf(Load kind)
{
    return kind == Load::HomePage ? Var_Net::Net_HomePage_Success : Var_Net::Net_WK_Detail_Success;
}

// What the callbacks saw, each time they ran.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    int failureType = 0;
    // Stays at -1 until a callback has copied the load flag into it.
    int flagSeen = -1;
    int calls() const { return successes + failures; }
};

// Builds one reply item. The name and dcrb go in as raw XML, so a caller escapes them itself, as
// in "成语&lt;一&gt;". Each arg() call replaces the lowest placeholder left, so a name holding text
// such as "%4" would swallow a later value.
QString hubItem(int add, int id, const QString &name, int type, int sys, int ptype, int redshow,
                const QString &dcrb = QStringLiteral("说明"))
{
    return QStringLiteral("<item><add>%1</add><id>%2</id><name>%3</name><type>%4</type><sys>%5</sys>"
                          "<ptype>%6</ptype><redshow>%7</redshow><dcrb>%8</dcrb></item>")
        .arg(add)
        .arg(id)
        .arg(name)
        .arg(type)
        .arg(sys)
        .arg(ptype)
        .arg(redshow)
        .arg(dcrb);
}

// Turns a record into a short name that can be compared as text. It works as an identity because
// seed() stores the exercise's id in listnum: the record seeded for 102 reads "d102" wherever it
// has moved.
QString recordTag(const std::shared_ptr<ExerciseDetailRecord> &record)
{
    return record ? QStringLiteral("d%1").arg(record->listnum) : QStringLiteral("none");
}

// The fifteen subscribed arrays below the count, one line per exercise.
// Statistics are named by their position in `stats` (the fixture's objects).
QStringList subscribedRows(const QList<std::shared_ptr<StatisticsRecordSet>> &stats = {})
{
    // Each row joins all fifteen arrays at one index, so a change that shifts fourteen of them and
    // forgets one shows up as a wrong row.
    QStringList rows;
    // Bounded by the count and not by the list sizes, since the arrays may hold leftovers beyond
    // it. Each array must have at least that many entries, because at() requires a valid index.
    for (int i = 0; i < V::HP_Exercise_Num; ++i) {
        // Looked up in `stats` by pointer, not by content. With the default empty list a
        // statistics object that is present would read "s-1", so rows expected without statistics
        // must show "none" here.
        const auto &stat = V::HP_Exercise_StatisticsData.at(i);
        rows << QStringList{QString::number(V::HP_Exercise_Id.at(i)),
                            V::HP_Exercise_Name.at(i),
                            QString::number(V::HP_Exercise_Type.at(i)),
                            QString::number(V::HP_Exercise_Sys.at(i)),
                            QString::number(V::HP_Exercise_Rate.at(i)),
                            QString::number(V::HP_Exercise_ShowTips.at(i)),
                            QString::number(V::HP_Exercise_WrongTotalNum.at(i)),
                            QString::number(V::HP_Exercise_WrongUnPassNum.at(i)),
                            QString::number(V::HP_Exercise_WrongPassNum.at(i)),
                            recordTag(V::HP_Exercise_Data.at(i)),
                            QString::number(V::HP_Exercise_Loader.at(i)),
                            stat ? QStringLiteral("s%1").arg(stats.indexOf(stat)) : QStringLiteral("none"),
                            QString::number(V::HP_Exercise_StatisticsLoader.at(i)),
                            QString::number(V::HP_Exercise_ShowY.at(i)),
                            V::HP_Exercise_Explain.at(i)}
                    .join(u'|');
    }
    return rows;
}

// The same idea for the five catalogue arrays, again cut off at their own count.
QStringList catalogueRows()
{
    QStringList rows;
    for (int i = 0; i < V::HP_AddExercise_Num; ++i) {
        rows << QStringList{QString::number(V::HP_AddExercise_Id.at(i)), V::HP_AddExercise_Name.at(i),
                            QString::number(V::HP_AddExercise_Type.at(i)), QString::number(V::HP_AddExercise_Sys.at(i)),
                            V::HP_AddExercise_Explain.at(i)}
                    .join(u'|');
    }
    return rows;
}

// Eight columns in the order id, name, type, sys, passed, total, poem mode and poem id. The
// expected book rows are written in this order.
QStringList bookRows()
{
    QStringList rows;
    for (int i = 0; i < B::WK_Exercise_Num; ++i) {
        rows << QStringList{QString::number(B::WK_Exercise_Id.at(i)), B::WK_Exercise_Name.at(i),
                            QString::number(B::WK_Exercise_Type.at(i)), QString::number(B::WK_Exercise_Sys.at(i)),
                            QString::number(B::WK_Exercise_PassNum.at(i)),
                            QString::number(B::WK_Exercise_TotalNum.at(i)),
                            QString::number(B::WK_Exercise_ShiCi_DoType.at(i)),
                            QString::number(B::WK_Exercise_ShiCi_Id.at(i))}
                    .join(u'|');
    }
    return rows;
}

// Two ideographic spaces, which the hub fill is expected to put before each description, even an
// empty one.
const QString Indent = QStringLiteral("\u3000\u3000");

// A subscribed exercise of the hub load: nothing but the reply's values.
QString loadedRow(int id, const QString &name, int type, int sys, int rate, int tips, const QString &dcrb)
{
    // The fixed middle is what a fresh load leaves: three wrong counts of 0, no record and no
    // statistics with both loaders at 0, and 260 as the ShowY. The description is joined with +
    // after the arg() chain, so a percent sign in it cannot be taken for a placeholder.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|0|0|0|none|0|none|0|260|")
               .arg(id)
               .arg(name)
               .arg(type)
               .arg(sys)
               .arg(rate)
               .arg(tips)
        + Indent + dcrb;
}

// Takes the description without its indent and adds it here, as loadedRow does.
QString catalogueRow(int id, const QString &name, int type, int sys, const QString &dcrb)
{
    return QStringLiteral("%1|%2|%3|%4|").arg(id).arg(name).arg(type).arg(sys) + Indent + dcrb;
}

// Fixture exercises: every field derived from the id, so the expected rows
// follow from the ids alone.
int sysOf(int id) { return id % 2; }
// Plain text with no markup characters, so it can be put into hubItem unescaped.
QString nameOf(int id) { return QStringLiteral("练习%1").arg(id); }
// Has no Indent in front, unlike loaded descriptions. The moves between the lists must carry the
// text over as it is, so an indent added on the way would show.
QString explainOf(int id) { return QStringLiteral("说明%1").arg(id); }

// Must mirror seed() field by field. For id 102 at position 1 it gives type 2, sys 0, rate 0, tips
// 0, wrong counts 112, 106 and 6, then d102, loader 2, s1, loader 1, ShowY 1020 and the
// description.
QString seededRow(int id, int stat)
{
    return QStringList{QString::number(id), nameOf(id), QString::number(id % 10), QString::number(sysOf(id)),
                       QString::number(id % 2), QString::number(id % 3), QString::number(id + 10),
                       QString::number(id + 4), QString::number(6), QStringLiteral("d%1").arg(id),
                       QString::number(2), QStringLiteral("s%1").arg(stat), QString::number(1),
                       QString::number(id * 10), explainOf(id)}
        .join(u'|');
}

// The catalogue part of the same rule: id, name, type, sys and description, derived from the id as
// in seed().
QString seededCatalogueRow(int id)
{
    return QStringList{QString::number(id), nameOf(id), QString::number(id % 10), QString::number(sysOf(id)),
                       explainOf(id)}
        .join(u'|');
}

} // namespace

// Tests of state that lives in static members, so nothing is isolated by itself: Qt Test runs init
// before and cleanup after each data row, and init has to bring the shared arrays, counts and
// flags back to a known start. The private base supplies the service, the list of requests and the
// Outcome objects that callbacks write to. Fills are tested over the event loop, while the list
// changes are called directly and compared at once.
class TestHomePageState : public QObject, private RequestFixture<Outcome>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();

    void hubFill_data();
    void hubFill();
    void hubFillManyExercises();
    void hubReloadAfterLongerList();

    void deleteReadsExerciseWhenBuilt_data();
    void deleteReadsExerciseWhenBuilt();

    void removal_data();
    void removal();
    void removalUpdatesBook_data();
    void removalUpdatesBook();
    void subscription_data();
    void subscription();

    void findExercise_data();
    void findExercise();
    void findCustomList();
    void mainDataRecordSharesArrays();
    void openExercise();
    void openExerciseWithoutRecord();
    void openExerciseChosenGroup_data();
    void openExerciseChosenGroup();
    void customListChanges();
    void storedListsNeverLoading();

    void wkDetailFill_data();
    void wkDetailFill();

    void demoData();

private:
    QObject *start(Load kind, Outcome *outcome);
    // Subscribed and catalogue exercises by id, with one stale entry beyond
    // each count, as an earlier longer list leaves behind.
    void seed(const QList<int> &subscribed, const QList<int> &catalogue);
    // Wrong-item entries "id/sys/dotype" (dotype -1: not a poem), plus one stale entry.
    void seedBook(const QStringList &entries);

    // The statistics objects of the last seed(), in seeding order, so index 1 belongs to the
    // second subscribed exercise. The last one belongs to the leftover entry. Rows name a
    // statistics object by its index here.
    QList<std::shared_ptr<StatisticsRecordSet>> m_stats;
};

// Runs once for the whole class; what each test changes is reset in init instead.
void TestHomePageState::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey);
}

void TestHomePageState::init()
{
    // A failure here makes Qt Test skip the test function, so no test runs without its service.
    QVERIFY(setUp(TimeoutMs));
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Net_Failure_Type = 0;
    // Holds an ampersand on purpose, so that the wire test can tell an escaped session from one
    // pasted into the XML raw.
    Var_Basic::User_Session = QStringLiteral("ss&1");

    // The object itself is not used. It is built for what its constructor does to the static load
    // flags, the same step that lets hubReloadAfterLongerList load a second time.
    Var_Net flags;
    // Even an empty seed leaves one entry in each array beyond a count of 0, so code that goes by
    // list size instead of the count is caught in every test.
    seed({}, {});
    seedBook({});
    // This value and the ones below differ from what the hub fill is expected to write (1000, the
    // reply's date, modes 0 or 1). A fill that skipped one of them would leave 5, "old" or 9 and
    // fail the comparison.
    V::HP_Show_Y = 5;
    V::HP_TodayDate = QStringLiteral("old");
    Var_Language::L_TongYin_DoType = 9;
    Var_Language::L_CiYu_DoType = 9;
}

void TestHomePageState::cleanup()
{
    // Comes first because a request still running would call back into an Outcome and write to the
    // shared arrays while the fixture is being taken down. On failure QVERIFY returns, so the
    // steps below are then skipped.
    QVERIFY(waitEnded(WaitMs));
    // Runs the deferred deletions before tearDown, while the fixture is still standing.
    TestSupport::flushDeletes();
    tearDown();
    m_stats.clear();
}

// Creates the request, which starts on construction, and returns at once. The result arrives later
// through `outcome`, which must therefore outlive the request.
QObject *TestHomePageState::start(Load kind, Outcome *outcome)
{
    // Captured by value: the callback runs after start() has returned, when its parameters are
    // gone. The pointer still refers to the caller's Outcome.
    auto success = [outcome, kind] {
        ++outcome->successes;
        // Read inside the callback and not after the poll, since the tests check that the flag is
        // already set when the callback runs.
        outcome->flagSeen = flagOf(kind);
    };
    auto failure = [outcome, kind] {
        ++outcome->failures;
        // The failure type is one global shared by the requests, so it is copied now, before
        // another request can change it.
        outcome->failureType = Var_Basic::Net_Failure_Type;
        outcome->flagSeen = flagOf(kind);
    };
    // The two classes are unrelated pointer types, so one branch needs the cast for the
    // conditional to have a common type. The other then converts to QObject * by itself.
    QObject *request = kind == Load::HomePage ? static_cast<QObject *>(new Net_HomePage(success, failure))
                                              : new Net_WK_Detail(success, failure);
    m_requests.append(request);
    return request;
}

// Replaces the whole hub state. For each subscribed id it appends one value to each of the fifteen
// arrays, and for each catalogue id one to each of the five, so the arrays stay the same length.
// Tests rely on the values following from the id; a change here needs the same change in seededRow
// or seededCatalogueRow.
void TestHomePageState::seed(const QList<int> &subscribed, const QList<int> &catalogue)
{
    // A fold over the comma operator: calls clear() on each argument, whatever its element type.
    // An array missing from the list below would keep the previous test's entries in front of the
    // new ones.
    const auto clearAll = [](auto &...lists) { (lists.clear(), ...); };
    clearAll(V::HP_Exercise_Id, V::HP_Exercise_Name, V::HP_Exercise_Type, V::HP_Exercise_Sys, V::HP_Exercise_Rate,
             V::HP_Exercise_ShowTips, V::HP_Exercise_WrongTotalNum, V::HP_Exercise_WrongUnPassNum,
             V::HP_Exercise_WrongPassNum, V::HP_Exercise_Data, V::HP_Exercise_Loader, V::HP_Exercise_StatisticsData,
             V::HP_Exercise_StatisticsLoader, V::HP_Exercise_ShowY, V::HP_Exercise_Explain, V::HP_AddExercise_Id,
             V::HP_AddExercise_Name, V::HP_AddExercise_Type, V::HP_AddExercise_Sys, V::HP_AddExercise_Explain);
    m_stats.clear();
    // The extra 999 is the leftover. It gets a full set of values, so only the count set at the
    // end separates it from a real exercise.
    for (int id : subscribed + QList<int>{999}) {
        V::HP_Exercise_Id << id;
        V::HP_Exercise_Name << nameOf(id);
        V::HP_Exercise_Type << id % 10;
        V::HP_Exercise_Sys << sysOf(id);
        V::HP_Exercise_Rate << id % 2;
        V::HP_Exercise_ShowTips << id % 3;
        V::HP_Exercise_WrongTotalNum << id + 10;
        V::HP_Exercise_WrongUnPassNum << id + 4;
        V::HP_Exercise_WrongPassNum << 6;
        auto record = std::make_shared<ExerciseDetailRecord>();
        // Makes the record recognisable to recordTag; here the number does not stand for a count
        // of groups.
        record->listnum = id;
        V::HP_Exercise_Data << record;
        // Not 0, like the statistics loader below, so a moved entry can be told from a fresh one,
        // whose loaders are expected to be 0.
        V::HP_Exercise_Loader << 2;
        // A separate object for each exercise, so comparing pointers shows whether the statistics
        // stayed with theirs.
        m_stats << std::make_shared<StatisticsRecordSet>();
        V::HP_Exercise_StatisticsData << m_stats.last();
        V::HP_Exercise_StatisticsLoader << 1;
        V::HP_Exercise_ShowY << id * 10;
        V::HP_Exercise_Explain << explainOf(id);
    }
    for (int id : catalogue + QList<int>{998}) {
        V::HP_AddExercise_Id << id;
        V::HP_AddExercise_Name << nameOf(id);
        V::HP_AddExercise_Type << id % 10;
        V::HP_AddExercise_Sys << sysOf(id);
        V::HP_AddExercise_Explain << explainOf(id);
    }
    // Taken from the arguments, so it leaves out the appended 999, just as the next line leaves
    // out 998.
    V::HP_Exercise_Num = int(subscribed.size());
    V::HP_AddExercise_Num = int(catalogue.size());
}

void TestHomePageState::seedBook(const QStringList &entries)
{
    // The loop below only appends, so the eight arrays have to be empty before it.
    B::FunClearExercises();
    // Splits each entry into its parts. "103/1/3" becomes id 103, sys 1, type 2, poem mode 3 and
    // poem id 3003, and "101/1/-1" becomes type 0 with -1 for both poem fields.
    for (const QString &entry : entries + QStringList{QStringLiteral("999/1/-1")}) {
        const QStringList parts = entry.split(u'/');
        const int doType = parts.at(2).toInt();
        B::WK_Exercise_Id << parts.at(0).toInt();
        // The whole entry text serves as the name, so a test can tell which entries survived by
        // reading the names alone.
        B::WK_Exercise_Name << entry;
        B::WK_Exercise_Type << (doType < 0 ? 0 : 2);
        B::WK_Exercise_Sys << parts.at(1).toInt();
        B::WK_Exercise_PassNum << 1;
        B::WK_Exercise_TotalNum << 3;
        B::WK_Exercise_ShiCi_DoType << doType;
        B::WK_Exercise_ShiCi_Id << (doType < 0 ? -1 : 3000 + doType);
    }
    // Excludes the leftover 999 entry, as the hub counts do.
    B::WK_Exercise_Num = int(entries.size());
}

void TestHomePageState::wire_data()
{
    QTest::addColumn<int>("kind"); // 0 hub, 1 book overview, 2 removal
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    // The text column holds the request exactly as sent, with the session's ampersand escaped. The
    // fields column holds it after decoding, where it is a plain "ss&1" again.
    QTest::newRow("DX_GetHomePage")
        << 0 << QStringLiteral("<user.DX_GetHomePage><uid>ss&amp;1</uid></user.DX_GetHomePage>")
        << QStringList{QStringLiteral("uid=ss&1")};
    QTest::newRow("CT_GetFirstPage")
        << 1 << QStringLiteral("<user.CT_GetFirstPage><uid>ss&amp;1</uid></user.CT_GetFirstPage>")
        << QStringList{QStringLiteral("uid=ss&1")};
    // 103 stands at position 1 of the seeded list, and its sys is 103 % 2 = 1. Both are looked up
    // by the request from the position it is given.
    QTest::newRow("DX_DelModel")
        << 2
        << QStringLiteral("<user.DX_DelModel><uid>ss&amp;1</uid><modelid>103</modelid><sys>1</sys></user.DX_DelModel>")
        << QStringList{QStringLiteral("uid=ss&1"), QStringLiteral("modelid=103"), QStringLiteral("sys=1")};
}

void TestHomePageState::wire()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    seed({101, 103}, {});
    Outcome *result = outcome();
    // The removal takes a position instead of a load kind and has no flag to watch, so it goes
    // round start().
    if (kind == 2) {
        auto *request = new Net_HP_DeleteExercise(1, [] {}, [] {});
        m_requests.append(request);
        // Checked straight after construction, before the event loop runs: the text is already
        // complete when the constructor returns.
        QCOMPARE(request->str_UpData, text);
    } else {
        start(kind == 0 ? Load::HomePage : Load::WKDetail, result);
    }
    // The request travels over loopback, so the service sees it only once the event loop runs.
    // Waiting for the count also guards first() on the next line against an empty list.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 1, WaitMs);
    const RecordedRequest request = m_service->requests().first();
    // The raw text catches wrong escaping and element order, which the decoded fields compared
    // next could hide.
    QCOMPARE(request.rawXml, text);
    QCOMPARE(TestSupport::fieldLines(request), fields);
}

void TestHomePageState::hubFill_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("subscribed");
    QTest::addColumn<QStringList>("catalogue");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("tongYin");
    QTest::addColumn<int>("ciYu");

    const QString head = QStringLiteral("<dt>2024-09-16</dt><ctongyin>1</ctongyin><cciyu>0</cciyu>");
    // Subscribed and catalogue items alternate, so each list must skip the other's items and still
    // keep the reply's order: 101 and 102 in one, 201 and 202 in the other. The second name and
    // description also show that entities are decoded.
    QTest::newRow("both lists in reply order")
        << head + hubItem(1, 101, QStringLiteral("同音字"), 0, 0, 1, 2) + hubItem(0, 201, QStringLiteral("唐诗"), 2, 1, 0, 0)
               + hubItem(1, 102, QStringLiteral("成语&lt;一&gt;"), 3, 1, 0, 0, QStringLiteral("a&amp;b"))
               + hubItem(0, 202, QStringLiteral("量词"), 7, 0, 1, 1)
        << QStringList{loadedRow(101, QStringLiteral("同音字"), 0, 0, 1, 2, QStringLiteral("说明")),
                       loadedRow(102, QStringLiteral("成语<一>"), 3, 1, 0, 0, QStringLiteral("a&b"))}
        << QStringList{catalogueRow(201, QStringLiteral("唐诗"), 2, 1, QStringLiteral("说明")),
                       catalogueRow(202, QStringLiteral("量词"), 7, 0, QStringLiteral("说明"))}
        << QStringLiteral("2024-09-16") << 1 << 0;
    QTest::newRow("no item: lists empty, date and modes set")
        << QStringLiteral("<dt>2024-01-02</dt><ctongyin>0</ctongyin><cciyu>1</cciyu>") << QStringList()
        << QStringList() << QStringLiteral("2024-01-02") << 0 << 1;
    // An add that is 2, -1, "x", absent or empty puts the item in neither list. The unreadable
    // ones matter most: read as 0, they would land in the catalogue. Only id 5 remains.
    QTest::newRow("add neither 0 nor 1: in neither list")
        << head + hubItem(2, 1, QStringLiteral("a"), 0, 0, 0, 0) + hubItem(-1, 2, QStringLiteral("b"), 0, 0, 0, 0)
               + QStringLiteral("<item><add>x</add><id>3</id></item><item><id>4</id></item><item><add></add></item>")
               + hubItem(1, 5, QStringLiteral("e"), 1, 0, 0, 0)
        << QStringList{loadedRow(5, QStringLiteral("e"), 1, 0, 0, 0, QStringLiteral("说明"))} << QStringList()
        << QStringLiteral("2024-09-16") << 1 << 0;
    // The reply has no date and no modes either, so these become empty and 0 instead of keeping
    // the values from init.
    QTest::newRow("missing fields read 0 or empty")
        << QStringLiteral("<item><add>1</add></item><item><add>0</add></item>")
        << QStringList{loadedRow(0, QString(), 0, 0, 0, 0, QString())}
        << QStringList{catalogueRow(0, QString(), 0, 0, QString())} << QString() << 0 << 0;
    // Text such as "weekly" or "red" counts as 0, while numeric badges outside the usual ones,
    // here 5 and -1, pass through unchanged. The last item shows that "1.0" still means subscribed
    // and that " 1 " with blanks still reads as 1.
    QTest::newRow("badge or rate not a number counts 0; other badges stay")
        << head
               + QStringLiteral("<item><add>1</add><id>7</id><ptype>weekly</ptype><redshow>red</redshow></item>"
                                "<item><add>1</add><id>8</id><ptype>1</ptype><redshow>5</redshow></item>"
                                "<item><add>1.0</add><id>9</id><ptype> 1 </ptype><redshow>-1</redshow></item>")
        << QStringList{loadedRow(7, QString(), 0, 0, 0, 0, QString()), loadedRow(8, QString(), 0, 0, 1, 5, QString()),
                       loadedRow(9, QString(), 0, 0, 1, -1, QString())}
        << QStringList() << QStringLiteral("2024-09-16") << 1 << 0;
}

void TestHomePageState::hubFill()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, subscribed);
    QFETCH(QStringList, catalogue);
    QFETCH(QString, date);
    QFETCH(int, tongYin);
    QFETCH(int, ciYu);
    // Starts with other exercises in both lists, so a fill that appended to them or kept an old
    // count would fail.
    seed({101, 102, 103}, {201});
    m_service->script(QStringLiteral("user.DX_GetHomePage"), StandInReply::success(reply));

    Outcome *result = outcome();
    start(Load::HomePage, result);
    // Holds before the event loop has run, so the request marks itself as loading during
    // construction.
    QCOMPARE(Var_Net::Net_HomePage_Success, int(LoadState::Loading));
    // Waits for either callback, so a failed load stops at the next check instead of using up the
    // whole wait.
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(result->flagSeen, int(LoadState::Loaded)); // copied and flagged before the callback
    // Called without statistics: a loaded exercise must have none, and an old object left in place
    // would read "s-1".
    QCOMPARE(subscribedRows(), subscribed);
    QCOMPARE(catalogueRows(), catalogue);
    QCOMPARE(V::HP_TodayDate, date);
    QCOMPARE(Var_Language::L_TongYin_DoType, tongYin);
    QCOMPARE(Var_Language::L_CiYu_DoType, ciYu);
    // A load resets the position to 1000 from the 5 set in init; a subscription is expected to do
    // the same.
    QCOMPARE(V::HP_Show_Y, 1000.0);
}

void TestHomePageState::hubFillManyExercises()
{
    QString reply;
    // Type, sys, rate and tips repeat with different periods, so an entry at the wrong index is
    // likely to show. The last item, i = 499, gives id 1499, type 9, sys 1, rate 1 and tips 499 %
    // 3 = 1.
    for (int i = 0; i < 500; ++i)
        reply += hubItem(1, 1000 + i, QStringLiteral("练习%1").arg(i), i % 10, i % 2, i % 2, i % 3);
    m_service->script(QStringLiteral("user.DX_GetHomePage"), StandInReply::success(reply));
    Outcome *result = outcome();
    start(Load::HomePage, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->successes, 1, WaitMs);
    // Checked before the rows are taken, since first() and last() need at least one.
    QCOMPARE(V::HP_Exercise_Num, 500);
    const QStringList rows = subscribedRows();
    QCOMPARE(rows.first(), loadedRow(1000, QStringLiteral("练习0"), 0, 0, 0, 0, QStringLiteral("说明")));
    QCOMPARE(rows.last(), loadedRow(1499, QStringLiteral("练习499"), 9, 1, 1, 1, QStringLiteral("说明")));
    // The lookup reaches the very last entry and returns its index, not its id.
    QCOMPARE(V::FunFindExercise(1499, 1), 499);
    QCOMPARE(V::HP_AddExercise_Num, 0);
}

void TestHomePageState::hubReloadAfterLongerList()
{
    QString longer;
    // All five carry sys 0, so the later lookup of 105 with sys 0 would match a leftover on both
    // keys. It can only miss because the search stops at the count.
    for (int i = 1; i <= 5; ++i)
        longer += hubItem(1, 100 + i, nameOf(100 + i), 0, 0, 0, 0);
    for (int i = 1; i <= 3; ++i)
        longer += hubItem(0, 200 + i, nameOf(200 + i), 0, 0, 0, 0);
    // The two replies are used up in order: first five subscribed and three catalogue exercises,
    // then two and one. The second load must shrink both lists.
    m_service->scriptOnce(QStringLiteral("user.DX_GetHomePage"), StandInReply::success(longer));
    m_service->scriptOnce(QStringLiteral("user.DX_GetHomePage"),
                          StandInReply::success(hubItem(1, 301, nameOf(301), 0, 0, 0, 0)
                                                + hubItem(0, 401, nameOf(401), 0, 0, 0, 0)
                                                + hubItem(1, 302, nameOf(302), 0, 0, 0, 0)));
    Outcome *first = outcome();
    start(Load::HomePage, first);
    QTRY_COMPARE_WITH_TIMEOUT(first->successes, 1, WaitMs);
    Var_Net signIn; // the next sign-in loads again

    Outcome *second = outcome();
    start(Load::HomePage, second);
    QTRY_COMPARE_WITH_TIMEOUT(second->successes, 1, WaitMs);
    const QString dcrb = QStringLiteral("说明");
    QCOMPARE(subscribedRows(), (QStringList{loadedRow(301, nameOf(301), 0, 0, 0, 0, dcrb),
                                            loadedRow(302, nameOf(302), 0, 0, 0, 0, dcrb)}));
    QCOMPARE(catalogueRows(), QStringList{catalogueRow(401, nameOf(401), 0, 0, dcrb)});
    // What the longer list left is never found...
    QCOMPARE(V::FunFindExercise(105, 0), -1);
    // ...nor in the way of a removal, which appends right after the catalogue's last entry.
    V::FunRemoveExercise(0);
    // 301 has to come second, directly after 401. If the removal appended to the end of the
    // arrays, entries 202 and 203 of the first load could stand between them.
    QCOMPARE(catalogueRows(), (QStringList{catalogueRow(401, nameOf(401), 0, 0, dcrb),
                                           catalogueRow(301, nameOf(301), 0, 0, dcrb)}));
    QCOMPARE(subscribedRows(), QStringList{loadedRow(302, nameOf(302), 0, 0, 0, 0, dcrb)});
}

void TestHomePageState::deleteReadsExerciseWhenBuilt_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("failureType"); // 0: success
    QTest::newRow("removed") << StandInReply::success() << 0;
    // The failure types separate a refusal by the service, 1, from a request that ran out of time,
    // 4.
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("no")) << 1;
    QTest::newRow("time-out") << StandInReply::neverAnswer() << 4;
}

void TestHomePageState::deleteReadsExerciseWhenBuilt()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, failureType);
    seed({101, 102, 103}, {201});
    m_service->script(QStringLiteral("user.DX_DelModel"), reply);
    Outcome *result = outcome();
    // Built for position 1, which is 102 at this moment. The callbacks are written out because
    // start() only covers the loads.
    auto *request = new Net_HP_DeleteExercise(
        1, [result] { ++result->successes; },
        [result] {
            ++result->failures;
            result->failureType = Var_Basic::Net_Failure_Type;
        });
    m_requests.append(request);
    // The list shifts while the request is out; what it sends does not.
    V::FunSubscribeExercise(0, 1, 0, 0, 0);
    // Taken after the subscription, which put 201 in front. Position 1 is now 101, so a request
    // that read the list when sending would name the wrong exercise.
    const QList<int> ids = V::HP_Exercise_Id;
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, failureType == 0 ? 1 : 0);
    QCOMPARE(result->failureType, failureType);
    const RecordedRequest sent = m_service->requests().first();
    // The first field is the session, so the exercise's id and sys are at 1 and 2. They are those
    // of 102, whose sys is 102 % 2 = 0.
    QCOMPARE(sent.fields.at(1), qMakePair(QStringLiteral("modelid"), QStringLiteral("102")));
    QCOMPARE(sent.fields.at(2), qMakePair(QStringLiteral("sys"), QStringLiteral("0")));
    QCOMPARE(V::HP_Exercise_Id, ids); // it changes no state
}

void TestHomePageState::removal_data()
{
    QTest::addColumn<QList<int>>("subscribed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("kept"); // seeded positions of the exercises left, in order
    QTest::addColumn<QList<int>>("catalogue");

    const QList<int> three{101, 102, 103};
    // In each of these rows the removed exercise goes to the end of the catalogue, behind 201 and
    // 202, whatever its old position was.
    QTest::newRow("first") << three << 0 << QList<int>{1, 2} << QList<int>{201, 202, 101};
    QTest::newRow("middle") << three << 1 << QList<int>{0, 2} << QList<int>{201, 202, 102};
    QTest::newRow("last") << three << 2 << QList<int>{0, 1} << QList<int>{201, 202, 103};
    QTest::newRow("the only exercise") << QList<int>{105} << 0 << QList<int>{} << QList<int>{201, 202, 105};
    // Index 3 does exist in the arrays, as seed() put the leftover 999 there. Only a check against
    // the count rejects it; a check against the list size would move 999 into the catalogue.
    QTest::newRow("beyond the count: nothing") << three << 3 << QList<int>{0, 1, 2} << QList<int>{201, 202};
    QTest::newRow("negative: nothing") << three << -1 << QList<int>{0, 1, 2} << QList<int>{201, 202};
}

void TestHomePageState::removal()
{
    QFETCH(QList<int>, subscribed);
    QFETCH(int, index);
    QFETCH(QList<int>, kept);
    QFETCH(QList<int>, catalogue);
    seed(subscribed, {201, 202});
    // Selects the case where the removal filters the wrong-question book. What the other flag
    // values do is tested in removalUpdatesBook.
    Var_Net::Net_WK_Detail_Success = LoadState::Loaded;

    V::FunRemoveExercise(index);
    QStringList expected;
    // The original position doubles as the statistics index. After removing the first of three,
    // the rows must read s1 and s2, which shows that the objects moved along with their exercises.
    for (int position : kept)
        expected << seededRow(subscribed.at(position), position);
    QCOMPARE(subscribedRows(m_stats), expected);
    QStringList expectedCatalogue;
    for (int id : catalogue)
        expectedCatalogue << seededCatalogueRow(id);
    // Only id, name, type, sys and description pass into the catalogue; the wrong counts, record
    // and statistics have no place there.
    QCOMPARE(catalogueRows(), expectedCatalogue);
}

void TestHomePageState::removalUpdatesBook_data()
{
    QTest::addColumn<int>("bookFlag");
    QTest::addColumn<QStringList>("kept");

    // Exercise 103 has sys 1; a poem exercise has one entry per group and mode.
    QTest::newRow("book loaded: every entry of the exercise dropped")
        << int(LoadState::Loaded)
        << QStringList{QStringLiteral("101/1/-1"), QStringLiteral("103/0/-1"), QStringLiteral("105/1/-1")};
    // Whenever the flag is not Loaded the whole book goes, including the entries of 101 and 105,
    // which have nothing to do with the removed exercise.
    QTest::newRow("book not loaded: emptied") << int(LoadState::NotLoaded) << QStringList();
    QTest::newRow("book loading: emptied") << int(LoadState::Loading) << QStringList();
}

void TestHomePageState::removalUpdatesBook()
{
    QFETCH(int, bookFlag);
    QFETCH(QStringList, kept);
    seed({101, 103}, {});
    // The entries of 103 with sys 1 stand first, in the middle and last, so a loop that skips an
    // element after deleting one is caught. "103/0/-1" has the same id but another sys and must
    // stay.
    seedBook({QStringLiteral("103/1/1"), QStringLiteral("101/1/-1"), QStringLiteral("103/1/3"),
              QStringLiteral("103/0/-1"), QStringLiteral("105/1/-1"), QStringLiteral("103/1/2")});
    Var_Net::Net_WK_Detail_Success = bookFlag;

    // Position 1 is exercise 103 with sys 1; the book entries to drop are found by that pair.
    V::FunRemoveExercise(1);
    QStringList names;
    for (int i = 0; i < B::WK_Exercise_Num; ++i)
        names << B::WK_Exercise_Name.at(i);
    QCOMPARE(names, kept);
    // Emptied means more than a count of 0: the leftover entry has to be gone from each array as
    // well, hence the size checks.
    if (kept.isEmpty()) {
        QCOMPARE(B::WK_Exercise_Num, 0);
        for (qsizetype size : {B::WK_Exercise_Id.size(), B::WK_Exercise_Name.size(), B::WK_Exercise_Type.size(),
                               B::WK_Exercise_Sys.size(), B::WK_Exercise_PassNum.size(),
                               B::WK_Exercise_TotalNum.size(), B::WK_Exercise_ShiCi_DoType.size(),
                               B::WK_Exercise_ShiCi_Id.size()})
            QCOMPARE(size, qsizetype(0));
        // The row comparison below is written for the filtered book only.
        return;
    }
    // The eight arrays moved together.
    QCOMPARE(bookRows(), (QStringList{QStringLiteral("101|101/1/-1|0|1|1|3|-1|-1"),
                                      QStringLiteral("103|103/0/-1|0|0|1|3|-1|-1"),
                                      QStringLiteral("105|105/1/-1|0|1|1|3|-1|-1")}));
}

void TestHomePageState::subscription_data()
{
    QTest::addColumn<QList<int>>("catalogue");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("catalogueAfter");
    QTest::newRow("from the middle") << QList<int>{201, 202, 203} << 1 << QList<int>{201, 203};
    // Taking the only entry must bring the catalogue's count to 0, though the leftover 998 is
    // still behind it.
    QTest::newRow("the last one left") << QList<int>{204} << 0 << QList<int>{};
}

void TestHomePageState::subscription()
{
    QFETCH(QList<int>, catalogue);
    QFETCH(int, index);
    QFETCH(QList<int>, catalogueAfter);
    seed({101, 102}, catalogue);
    // Read before the call, as the exercise leaves the catalogue with it.
    const int id = catalogue.at(index);

    // The last three arguments return in the expected row as tips 2, passed 3 and total 7. The
    // unpassed count is derived from them: 7 - 3 = 4.
    V::FunSubscribeExercise(index, 0, 2, 3, 7);
    // The new exercise comes first and pushes 101 and 102 back, with their statistics still s0 and
    // s1. It starts with no record, no statistics, loaders at 0 and the ShowY of 260 that loaded
    // exercises get too.
    QCOMPARE(subscribedRows(m_stats),
             (QStringList{QStringList{QString::number(id), nameOf(id), QString::number(id % 10),
                                      QString::number(sysOf(id)), QStringLiteral("0"), QStringLiteral("2"),
                                      QStringLiteral("7"), QStringLiteral("4"), QStringLiteral("3"),
                                      QStringLiteral("none"), QStringLiteral("0"), QStringLiteral("none"),
                                      QStringLiteral("0"), QStringLiteral("260"), explainOf(id)}
                              .join(u'|'),
                          seededRow(101, 0), seededRow(102, 1)}));
    QStringList expectedCatalogue;
    for (int kept : catalogueAfter)
        expectedCatalogue << seededCatalogueRow(kept);
    QCOMPARE(catalogueRows(), expectedCatalogue);
    QCOMPARE(V::HP_Show_Y, 1000.0);
}

void TestHomePageState::findExercise_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("change"); // made while the exercise's request is out
    QTest::addColumn<int>("position");
    QTest::newRow("unchanged") << 102 << QString() << 1;
    // A subscription inserts at the front, so 102 goes from 1 to 2. Code that kept the old
    // position while waiting for an answer would now hit 101.
    QTest::newRow("moved back by a subscription") << 102 << QStringLiteral("subscribe") << 2;
    QTest::newRow("moved forward by a removal before it") << 102 << QStringLiteral("remove 0") << 0;
    QTest::newRow("removed: gone") << 102 << QStringLiteral("remove 1") << -1;
    // The removal puts 102 behind 201 in the catalogue, and the new subscription brings it to the
    // front: position 0, not its old 1.
    QTest::newRow("removed and subscribed again") << 102 << QStringLiteral("remove 1, subscribe") << 0;
    // 999 is in the arrays at index 3, but the count is 3, so the search must end before it.
    QTest::newRow("stale entry beyond the count") << 999 << QString() << -1;
    // Exercise 103 is seeded with sys 1 and asked for with sys 0. An id alone does not identify an
    // exercise.
    QTest::newRow("same id, other sys") << 103 << QStringLiteral("sys") << -1;
}

void TestHomePageState::findExercise()
{
    QFETCH(int, id);
    QFETCH(QString, change);
    QFETCH(int, position);
    seed({101, 102, 103}, {201});
    if (change == QStringLiteral("subscribe")) {
        V::FunSubscribeExercise(0, 1, 0, 0, 0);
    } else if (change == QStringLiteral("remove 0")) {
        V::FunRemoveExercise(0);
    } else if (change == QStringLiteral("remove 1")) {
        V::FunRemoveExercise(1);
    } else if (change == QStringLiteral("remove 1, subscribe")) {
        V::FunRemoveExercise(1);
        // Index 1 because the catalogue is now 201, 102; index 0 would subscribe 201 instead.
        V::FunSubscribeExercise(1, 1, 0, 0, 0);
    }
    // Flips the sys between 0 and 1 for the row that asks for the wrong one.
    const int sys = change == QStringLiteral("sys") ? 1 - sysOf(id) : sysOf(id);
    QCOMPARE(V::FunFindExercise(id, sys), position);
}

void TestHomePageState::findCustomList()
{
    ExerciseDetailRecord record;
    record.addlistnum = 3;
    // The id 5 occurs twice within the count, and the first position, 0, is the one returned.
    record.addlistid = {5, 9, 5, 7}; // 7 is left from an earlier, longer list
    QCOMPARE(V::FunFindCustomList(record, 5), 0);
    QCOMPARE(V::FunFindCustomList(record, 9), 1);
    QCOMPARE(V::FunFindCustomList(record, 7), -1);
    QCOMPARE(V::FunFindCustomList(record, 4), -1);
}

void TestHomePageState::mainDataRecordSharesArrays()
{
    seed({101, 102}, {201});
    V::HP_TodayDate = QStringLiteral("2024-09-16");
    MainDataRecord record;
    // The record holds pointers to the hub's lists and not lists of its own, so before FunFill
    // there is nothing to dereference.
    QVERIFY(!record.exercisestatisticsloader); // empty until filled
    record.FunFill();
    QCOMPARE(record.todaydate, QStringLiteral("2024-09-16"));
    QCOMPARE(record.exercisenum, 2);

    // The personal area's writes land in the hub's arrays, and the hub's in its view.
    (*record.exercisestatisticsloader)[1] = 2;
    // The loader was seeded as 1, so reading 2 here proves that the write went through the pointer
    // into the hub's own array.
    QCOMPARE(V::HP_Exercise_StatisticsLoader.at(1), 2);
    V::FunSubscribeExercise(0, 1, 0, 0, 0);
    // The subscription put 201 at the front after the record had been filled, and the record sees
    // it without a second FunFill.
    QCOMPARE(record.exerciseid->first(), 201);
    // The fresh exercise has no statistics yet, so whoever reads them through the record has to
    // expect null.
    QCOMPARE(record.exercisestatisticsdata->first(), nullptr);
    QCOMPARE(record.exercisenum, 2); // the count is taken when filled
}

namespace {

// Builds a record with two fixed groups, ids 11 and 12, and one custom list for each id given. The
// custom numbers follow from the id: 53 gets the name L53, total 3 and passed 2.
std::shared_ptr<ExerciseDetailRecord> detailWithLists(const QList<int> &customIds)
{
    auto record = std::make_shared<ExerciseDetailRecord>();
    record->listnum = 2;
    record->listid = {11, 12};
    record->listname = {QStringLiteral("第一组"), QStringLiteral("第二组")};
    record->listtotalnum = {10, 8};
    record->listpassnum = {3}; // shorter than its count
    record->addlistnum = int(customIds.size());
    for (int id : customIds) {
        record->addlistid << id;
        record->addlistname << QStringLiteral("L%1").arg(id);
        record->addlisttotalnum << id % 10;
        record->addlistpassnum << id % 3;
        // One object for each list, so a test can tell sharing from copying by comparing pointers.
        record->addlistdata << std::make_shared<CustomListRecord>();
        record->addlistloader << LoadState::Loaded;
    }
    return record;
}

} // namespace

void TestHomePageState::openExercise()
{
    seed({101, 102}, {});
    V::HP_Exercise_Data[1] = detailWithLists({51, 52});
    // Four old entries, more than the two lists about to be opened, so the open copy has to go by
    // its count.
    V::Exercise_AddList_Id = {7, 7, 7, 7};
    // FunOpenExercise takes no argument: it opens the exercise at this position.
    V::Exercise_Now = 1;
    V::FunOpenExercise();
    QCOMPARE(V::Exercise_Id, 102);
    QCOMPARE(V::Exercise_Name, nameOf(102));
    QCOMPARE(V::Exercise_Type, 2);
    QCOMPARE(V::Exercise_Sys, sysOf(102));
    QCOMPARE(V::Exercise_List_Num, 2);
    // The record has two groups but only one passed number, so the missing one must be filled with
    // 0 for the array to match the count.
    QCOMPARE(V::Exercise_List_PassNum, QList<int>({3, 0}));
    QCOMPARE(V::Exercise_AddList_Num, 2);
    // Only the first two are compared, as anything beyond Exercise_AddList_Num carries no meaning.
    QCOMPARE(V::Exercise_AddList_Id.mid(0, 2), QList<int>({51, 52}));
    // The lists' questions are one object, not a copy.
    QCOMPARE(V::Exercise_AddList_Data.at(1), V::HP_Exercise_Data.at(1)->addlistdata.at(1));
    QCOMPARE(V::FunOpenRecord(), V::HP_Exercise_Data.at(1));
}

void TestHomePageState::openExerciseWithoutRecord()
{
    seed({101}, {});
    // An exercise whose details have not been fetched has no record, as freshly loaded and
    // subscribed rows show.
    V::HP_Exercise_Data[0] = nullptr;
    // Counts as a previously opened exercise would leave them. Opening one without a record must
    // reset both to 0, or the old exercise's groups would appear under the new name.
    V::Exercise_List_Num = 5;
    V::Exercise_AddList_Num = 5;
    V::Exercise_Now = 0;
    V::FunOpenExercise();
    QCOMPARE(V::Exercise_Id, 101);
    QCOMPARE(V::Exercise_List_Num, 0);
    QCOMPARE(V::Exercise_AddList_Num, 0);
    QVERIFY(!V::FunOpenRecord());
}

void TestHomePageState::openExerciseChosenGroup_data()
{
    QTest::addColumn<QList<int>>("opened"); // positions opened in turn after group 1 of position 1
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("mode"); // the poem mode a run would take
    // The chosen group survives only when the same exercise is opened again: group 1 of {3, 1}
    // gives mode 1.
    QTest::newRow("same exercise again") << QList<int>{1} << 1 << 1;
    QTest::newRow("another exercise") << QList<int>{0} << 0 << 2;
    // Opening another exercise resets the choice, and coming back does not restore it: group 0 of
    // {3, 1} gives mode 3.
    QTest::newRow("another, then back") << QList<int>{0, 1} << 0 << 3;
}

void TestHomePageState::openExerciseChosenGroup()
{
    QFETCH(QList<int>, opened);
    QFETCH(int, group);
    QFETCH(int, mode);
    seed({101, 102}, {});
    V::HP_Exercise_Data[0] = detailWithLists({});
    // The modes differ between the two exercises, and within the second one, so the mode found
    // tells both which exercise and which group is active.
    V::HP_Exercise_Data[0]->listshicidotype = {2, 2};
    V::HP_Exercise_Data[1] = detailWithLists({});
    V::HP_Exercise_Data[1]->listshicidotype = {3, 1};
    V::Exercise_Now = 1;
    V::FunOpenExercise();
    // Set after the first opening, since opening an exercise decides this value itself.
    V::Exercise_List_NowDo = 1; // the second group tapped
    for (int at : opened) {
        V::Exercise_Now = at;
        V::FunOpenExercise();
    }
    QCOMPARE(V::Exercise_List_NowDo, group);
    // value() returns 0 for an index outside the list, so a bad group index fails the comparison
    // instead of stopping the program.
    QCOMPARE(V::Exercise_List_ShiCi_DoType.value(V::Exercise_List_NowDo), mode);
    QCOMPARE(V::Exercise_List_Id.value(V::Exercise_List_NowDo), group == 0 ? 11 : 12);
}

void TestHomePageState::customListChanges()
{
    seed({101}, {});
    // Keeps its own pointer to the record, so that the stored lists can be compared with the open
    // copy after each change.
    const std::shared_ptr<ExerciseDetailRecord> record = detailWithLists({51, 52, 53});
    V::HP_Exercise_Data[0] = record;
    V::Exercise_Now = 0;
    V::FunOpenExercise();

    // Inserts into both the open copy and the stored record, at the front. The new list is empty
    // and already marked as loaded, with total 0 and no questions.
    V::FunInsertCustomList(60, QStringLiteral("我的<词>"));
    QCOMPARE(V::Exercise_AddList_Num, 4);
    QCOMPARE(V::Exercise_AddList_Id, QList<int>({60, 51, 52, 53}));
    QCOMPARE(V::Exercise_AddList_Loader.first(), int(LoadState::Loaded));
    QCOMPARE(V::Exercise_AddList_TotalNum.first(), 0);
    QCOMPARE(V::Exercise_AddList_Data.first()->examnum, 0);
    QCOMPARE(record->addlistnum, 4);
    QCOMPARE(record->addlistid, V::Exercise_AddList_Id);
    QCOMPARE(record->addlistname.first(), QStringLiteral("我的<词>"));
    // Both sides must hold the same object, so questions added later through one are seen through
    // the other.
    QCOMPARE(record->addlistdata.first(), V::Exercise_AddList_Data.first());

    // Position 2 and not 1, because the insertion moved each of the older lists back by one.
    V::FunRemoveCustomList(2); // 52
    QCOMPARE(V::Exercise_AddList_Num, 3);
    QCOMPARE(V::Exercise_AddList_Id, QList<int>({60, 51, 53}));
    QCOMPARE(V::Exercise_AddList_Name.at(2), QStringLiteral("L53"));
    QCOMPARE(record->addlistid, QList<int>({60, 51, 53}));
    // The totals tell whether the arrays moved in step: 0 for the new list, 51 % 10 = 1 and 53 %
    // 10 = 3, without the 2 of the removed list.
    QCOMPARE(record->addlisttotalnum, QList<int>({0, 1, 3}));
    QCOMPARE(V::FunFindCustomList(*record, 52), -1);

    V::FunRemoveCustomList(3); // past the count: nothing
    V::FunRemoveCustomList(-1);
    QCOMPARE(record->addlistnum, 3);
}

void TestHomePageState::storedListsNeverLoading()
{
    seed({101}, {});
    const std::shared_ptr<ExerciseDetailRecord> record = detailWithLists({51, 52});
    V::HP_Exercise_Data[0] = record;
    V::Exercise_Now = 0;
    V::FunOpenExercise();
    // Marks list 51 as being fetched in the open copy only. The insertion that follows writes the
    // lists back to the record, which is where the loader needs converting.
    V::Exercise_AddList_Loader = {LoadState::Loading, LoadState::Loaded};
    V::FunInsertCustomList(60, QStringLiteral("新"));
    // The fetch in flight answers into the open copy; the record waits for its success.
    QCOMPARE(V::Exercise_AddList_Loader, QList<int>({LoadState::Loaded, LoadState::Loading, LoadState::Loaded}));
    // Loading was stored as NotLoaded, while the open copy above still says Loading. The two
    // loader arrays may differ for as long as a fetch is out.
    QCOMPARE(record->addlistloader, QList<int>({LoadState::Loaded, LoadState::NotLoaded, LoadState::Loaded}));
}

void TestHomePageState::wkDetailFill_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("entries");
    // The first item has a dotype and a firstletterid, but its type is 0, so both must read -1.
    // The totalcnt inside ct stands outside the items and must not make an entry or change one.
    QTest::newRow("poem fields read for type 2 only")
        << QStringLiteral("<screen>1</screen><ct><course>1</course><totalcnt>3</totalcnt></ct>"
                          "<item><id>101</id><name>同音字</name><type>0</type><sys>0</sys><passcnt>3</passcnt>"
                          "<totalcnt>8</totalcnt><dotype>1</dotype><firstletterid>55</firstletterid></item>"
                          "<item><id>103</id><name>古诗-背诵</name><type>2</type><sys>1</sys><passcnt>1</passcnt>"
                          "<totalcnt>4</totalcnt><dotype>1</dotype><firstletterid>3001</firstletterid></item>"
                          "<item><id>103</id><name>古诗-默写</name><type>2</type><sys>1</sys><passcnt>0</passcnt>"
                          "<totalcnt>2</totalcnt><dotype>3</dotype><firstletterid>3002</firstletterid></item>")
        << QStringList{QStringLiteral("101|同音字|0|0|3|8|-1|-1"), QStringLiteral("103|古诗-背诵|2|1|1|4|1|3001"),
                       QStringLiteral("103|古诗-默写|2|1|0|2|3|3002")};
    // An item without a type counts as type 0 and gets -1 for its poem fields. With type 2 the
    // fields are read, and as they are absent they become 0, not -1.
    QTest::newRow("missing numbers read 0")
        << QStringLiteral("<item></item><item><type>2</type><passcnt>x</passcnt></item>")
        << QStringList{QStringLiteral("0||0|0|0|0|-1|-1"), QStringLiteral("0||2|0|0|0|0|0")};
    QTest::newRow("no item: no entry") << QStringLiteral("<undealcnt>2</undealcnt>") << QStringList();
}

void TestHomePageState::wkDetailFill()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, entries);
    // More entries than any of the replies holds, so the fill has to lower the count as well as
    // overwrite.
    seedBook({QStringLiteral("1/1/-1"), QStringLiteral("2/0/-1"), QStringLiteral("3/1/2"), QStringLiteral("4/0/-1")});
    m_service->script(QStringLiteral("user.CT_GetFirstPage"), StandInReply::success(reply));
    Outcome *result = outcome();
    start(Load::WKDetail, result);
    QTRY_COMPARE_WITH_TIMEOUT(result->calls(), 1, WaitMs);
    QCOMPARE(result->successes, 1);
    QCOMPARE(result->flagSeen, int(LoadState::Loaded));
    QCOMPARE(bookRows(), entries);
}

void TestHomePageState::demoData()
{
    QVERIFY(m_service->loadDemo());
    Outcome *hub = outcome();
    Outcome *book = outcome();
    // Both loads are out at the same time, each with its own flag and Outcome, and may finish in
    // either order.
    start(Load::HomePage, hub);
    start(Load::WKDetail, book);
    // Adds up the calls of both, failures included, so that a failed load ends the wait and is
    // reported by the next check.
    QTRY_COMPARE_WITH_TIMEOUT(hub->calls() + book->calls(), 2, WaitMs);
    QCOMPARE(hub->successes + book->successes, 2);

    // Every exercise type is subscribed, and the catalogue has something to add.
    const std::set<int> types(V::HP_Exercise_Type.cbegin(), V::HP_Exercise_Type.cbegin() + V::HP_Exercise_Num);
    // Types 6 and 8 are not in the set, so adding demo exercises of another type means changing
    // this line too.
    QCOMPARE(types, (std::set<int>{0, 1, 2, 3, 4, 5, 7, 9}));
    // Copies only as many entries as the count says; leftovers from init could otherwise add a
    // value that the demo data lacks.
    const std::set<int> badges(V::HP_Exercise_ShowTips.cbegin(),
                               V::HP_Exercise_ShowTips.cbegin() + V::HP_Exercise_Num);
    QCOMPARE(badges, (std::set<int>{0, 1, 2}));
    QVERIFY(V::HP_AddExercise_Num >= 3);
    // A description longer than the indent has some text of its own, as the fill puts the indent
    // there even for an empty one.
    for (int i = 0; i < V::HP_AddExercise_Num; ++i)
        QVERIFY(V::HP_AddExercise_Explain.at(i).size() > Indent.size());
    QVERIFY(!V::HP_TodayDate.isEmpty());

    // Each wrong-item exercise belongs to a subscribed one; the poem one has two groups.
    QVERIFY(B::WK_Exercise_Num >= 3);
    int poemEntries = 0;
    for (int i = 0; i < B::WK_Exercise_Num; ++i) {
        // Looked up by id and sys together, which is also how a removal finds the book entries to
        // drop.
        QVERIFY(V::FunFindExercise(B::WK_Exercise_Id.at(i), B::WK_Exercise_Sys.at(i)) >= 0);
        // Type 2 is the poem type, which has a separate book entry for each group and mode.
        poemEntries += B::WK_Exercise_Type.at(i) == 2 ? 1 : 0;
    }
    QCOMPARE(poemEntries, 2);

    Outcome *removal = outcome();
    // Position 0 exists, since the checks above found subscribed exercises. The failure callback
    // does nothing, so a refusal shows up as the poll below running out.
    m_requests.append(new Net_HP_DeleteExercise(0, [removal] { ++removal->successes; }, [] {}));
    QTRY_COMPARE_WITH_TIMEOUT(removal->successes, 1, WaitMs);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header; without it the class's meta-object code would not be linked.
QUELVA_TEST_MAIN(TestHomePageState)
#include "tst_homepage_state.moc"
