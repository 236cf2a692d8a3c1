// The problem set requests against the stand-in service over loopback: what
// each sends, in which order, how a reply replaces the problem set and its
// title, and that a failure leaves the set as it was.
#include "MathCount/Net/Net_MC_CustomExam.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Net/Net_MC_Exam.h"
#include "MathCount/Var_MathCount.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Basic.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/CallCounts.h"
#include "support/RequestFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// init() hands this to setUp(), and the row whose service stays silent has to end in a failure
// within WaitMs. WaitMs is therefore ten times as long, 4000 ms against 400.
constexpr int TimeoutMs = 400;
constexpr int WaitMs = TimeoutMs * 10;

using V = Var_MathCount;

// These tags name the two requests when a test scripts a reply or picks recorded requests out of
// the service.
const QString ExamTag = u"user.DX_GetKs"_s;
const QString CustomTag = u"user.MATH_MakeOuttopics"_s;

// The three texts go into the reply as given, without escaping, so a row that wants markup in a
// problem passes it already escaped. One arg() call fills all three places in a single pass, so a
// percent sign inside a text is not taken for a place.
QString item(const QString &topicId, const QString &problem, const QString &answer)
{
    return u"<item><topicid>%1</topicid><dcrb>%2</dcrb><answer>%3</answer></item>"_s.arg(topicId, problem, answer);
}

// Two units, the second with two drill types, and two custom drills.
void setStudyList()
{
    V::FunClearStudyList();
    V::MC_Mold_Num = 2;
    V::MC_Mold_Id = {501, 502};
    V::MC_Mold_Name = {u"第一单元"_s, u"第二单元"_s};
    // The entry for a unit must equal the length of that unit's inner lists: 1 for {5011} and 2
    // for {5021, 5022}.
    V::MC_Mold_Practice_Num = {1, 2};
    V::MC_Mold_Practice_Id = {{5011}, {5021, 5022}};
    V::MC_Mold_Practice_Name = {{u"20以内加法"_s}, {u"表内乘法"_s, u"表内除法"_s}};
    V::MC_Custom_Num = 2;
    V::MC_Custom_Id = {9001, 9002};
    V::MC_Custom_Name = {u"两位数进位加法"_s, u"整十数减法"_s};
    V::MC_Custom_Times = {1, 0};
    V::MC_Custom_CorrectRate = {80, 0};
    // The values are positional: limitcnt, yunsuan, weishu_1, para_1, weishu_2, para_2,
    // max_result, min_result, then the two flags. The second rule has one empty flag and one "0",
    // so a request that mixed up empty and zero would show in wire().
    V::MC_Custom_Configure = {CustomConfigure{20, 1, 2, 0, 2, 0, 10000, 0, u"1"_s, QString()},
                              CustomConfigure{10, 2, 2, 3, 2, 3, 100, 0, QString(), u"0"_s}};
    // The choices count from 0. Unit 1 with drill type 1 is 5022, "表内除法", and custom drill 1 is
    // 9002, "整十数减法"; the expected texts of wire() and reply() rest on these.
    V::MC_NowShow_Mold = 1;
    V::MC_NowShow_Practice = 1;
    V::MC_NowShow_Custom = 1;
}

// A set an earlier fetch left, which a failed fetch must keep.
void setOldSet()
{
    // The title, id and problem here appear in no scripted reply, so a set that was not replaced
    // is told apart from one that was.
    V::MC_Exam_Title = u"旧"_s;
    V::MC_Exam_Num = 1;
    V::MC_Exam_Id = {77};
    V::MC_Exam_Problem = {u"1+1=?"_s};
    V::MC_Exam_Answer = {u"2"_s};
}

// Flattens the shared problem set into a title line and one line per problem, so one comparison
// covers the title, the count, the order and the three parallel lists.
QStringList problemSet()
{
    QStringList lines{u"title=%1 num=%2"_s.arg(V::MC_Exam_Title).arg(V::MC_Exam_Num)};
    // Lists of different lengths become a line no test expects. It also keeps the at() calls below
    // within range.
    if (V::MC_Exam_Id.size() != V::MC_Exam_Num || V::MC_Exam_Problem.size() != V::MC_Exam_Num
        || V::MC_Exam_Answer.size() != V::MC_Exam_Num)
        return lines << u"lists out of step with MC_Exam_Num"_s;
    for (int i = 0; i < V::MC_Exam_Num; ++i)
        lines << u"%1 %2 %3"_s.arg(V::MC_Exam_Id.at(i)).arg(V::MC_Exam_Problem.at(i), V::MC_Exam_Answer.at(i));
    return lines;
}

// Picks the request class a data row runs, so that one test body serves both.
enum class Request { Exam, Custom };

} // namespace

// The data columns and QFETCH carry Request as a metatype. The macro has to stand at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Request)

class TestMathCountExam : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every data row, so the study list, the choices and the old problem set start
    // afresh even where a row has changed them.
    void init();
    void cleanup();

    void wire_data();
    void wire();
    void ruleOfStudyList();
    void reply_data();
    void reply();
    void title_data();
    void title();
    void failureKeepsSet_data();
    void failureKeepsSet();

private:
    // Leaves counts to be filled when the request ends; the callers wait on it.
    void startRequest(Request request, CallCounts *counts);
};

void TestMathCountExam::initTestCase()
{
    TestSupport::setUpDevices(TestSupport::Device::Settings | TestSupport::Device::BackKey);
}

void TestMathCountExam::init()
{
    QVERIFY(setUp(TimeoutMs));
    QVERIFY(setUpStage());
    // The session holds the characters XML must escape, so wire() can see that the uid goes out as
    // s&lt;&amp;&gt;1.
    signIn(u"s<&>1"_s);
    setStudyList();
    setOldSet();
}

void TestMathCountExam::cleanup()
{
    // Requests have to end before the study list is cleared and the fixture taken down, as one
    // still out could write its result into the lists the next row sets up.
    QVERIFY(waitEnded(WaitMs));
    V::FunClearStudyList();
    tearDown();
}

// The drill type request reads its unit and drill from the shared choices, while the custom
// request is handed a rule. The rule is fetched with at(), so MC_NowShow_Custom must be a valid
// index here; title(), which tries -1 and 2, starts its requests itself.
void TestMathCountExam::startRequest(Request request, CallCounts *counts)
{
    if (request == Request::Exam)
        start<Net_MC_Exam>(counts->success(), counts->failure());
    else
        start<Net_MC_CustomExam>(V::MC_Custom_Configure.at(V::MC_NowShow_Custom), counts->success(), counts->failure());
}

void TestMathCountExam::wire_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("text");
    QTest::newRow("drill type") << Request::Exam
                                << u"<user.DX_GetKs><uid>s&lt;&amp;&gt;1</uid><firstletterid>5022</firstletterid>"
                                   u"</user.DX_GetKs>"_s;
    // No uid; the service's order, not the study list's; an empty flag as an empty element.
    QTest::newRow("custom drill")
        << Request::Custom
        << u"<user.MATH_MakeOuttopics><limitcnt>10</limitcnt><yunsuan>2</yunsuan><weishu_1>2</weishu_1>"
           u"<para_1>3</para_1><weishu_2>2</weishu_2><para_2>3</para_2><max_result>100</max_result>"
           u"<min_result>0</min_result><jinweiflag></jinweiflag><tuiweiflag>0</tuiweiflag>"
           u"</user.MATH_MakeOuttopics>"_s;
}

// Compares the raw text and not parsed fields, so element order, escaping and empty elements all
// count.
void TestMathCountExam::wire()
{
    QFETCH(Request, request);
    QFETCH(QString, text);
    CallCounts *counts = outcome();
    startRequest(request, counts);
    // Either outcome will do, since no reply is scripted here and only what was sent matters.
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().rawXml, text);
}

// Follows a rule from the study list reply through MC_Custom_Configure into the next request. " 15
// " goes out as 15, the empty weishu_1 and the absent para_1 as 0, and "2.0" as 2, while empty
// flags stay empty.
void TestMathCountExam::ruleOfStudyList()
{
    // Numbers of a stored rule came as text: padded, empty, missing, a fraction.
    m_service->script(u"user.DX_GetStudyList24Ks"_s,
                      StandInReply::success(
                          u"<custom><customid>9005</customid><prjname>乘法</prjname><ksgz>"
                          u"<limitcnt> 15 </limitcnt><yunsuan>3</yunsuan><weishu_1></weishu_1><weishu_2>1</weishu_2>"
                          u"<para_2>2.0</para_2><min_result>0</min_result><max_result>81</max_result>"
                          u"<jinweiflag></jinweiflag><tuiweiflag></tuiweiflag></ksgz></custom>"_s));
    CallCounts *loaded = outcome();
    start<Net_MC_Detail>(loaded->success(), loaded->failure());
    // The rule is read only after the load has succeeded. Before that, index 0 would still hold
    // the first rule from setStudyList(), with a count of 20.
    QTRY_COMPARE_WITH_TIMEOUT(loaded->successes, 1, WaitMs);
    V::MC_NowShow_Custom = 0;
    CallCounts *counts = outcome();
    start<Net_MC_CustomExam>(V::MC_Custom_Configure.at(0), counts->success(), counts->failure());
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    // Filtered by tag, because the service has recorded the study list request as well.
    const QList<RecordedRequest> sent = m_service->requests(CustomTag);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().rawXml,
             u"<user.MATH_MakeOuttopics><limitcnt>15</limitcnt><yunsuan>3</yunsuan><weishu_1>0</weishu_1>"
             u"<para_1>0</para_1><weishu_2>1</weishu_2><para_2>2</para_2><max_result>81</max_result>"
             u"<min_result>0</min_result><jinweiflag></jinweiflag><tuiweiflag></tuiweiflag>"
             u"</user.MATH_MakeOuttopics>"_s);
}

void TestMathCountExam::reply_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QStringList>("expected");

    // The titles come from the study list under the choices made in init(), not from the reply.
    const QString title = u"title=表内除法"_s;
    const QString custom = u"title=整十数减法"_s;
    QTest::newRow("drill type, in reply order")
        << Request::Exam << item(u"12"_s, u"56÷8=?"_s, u"7"_s) + item(u"11"_s, u"8+5=?"_s, u"13"_s)
        << QStringList{title + u" num=2"_s, u"12 56÷8=? 7"_s, u"11 8+5=? 13"_s};
    // An empty reply is a success: the old set goes and the count becomes 0, unlike a failure,
    // which keeps it.
    QTest::newRow("no items is a set of none") << Request::Custom << QString() << QStringList{custom + u" num=0"_s};
    // An absent or empty topicid becomes 0 and " 9 " becomes 9. The item with nothing in it still
    // counts, and its line is "0" followed by two spaces around two empty texts.
    QTest::newRow("missing and empty fields")
        << Request::Custom
        << u"<item><dcrb>30-20=?</dcrb></item>"_s + item(QString(), QString(), QString())
               + item(u" 9 "_s, u"3×3=?"_s, u"9"_s)
        << QStringList{custom + u" num=3"_s, u"0 30-20=? "_s, u"0  "_s, u"9 3×3=? 9"_s};
    // The digit in "x1" is not picked out: the id becomes 0 and the problem is kept.
    QTest::newRow("a topicid not a number")
        << Request::Exam << item(u"x1"_s, u"2+2=?"_s, u"4"_s) << QStringList{title + u" num=1"_s, u"0 2+2=? 4"_s};
    // A problem without "?" and an answer that is not a number come as they are.
    QTest::newRow("texts unchanged")
        << Request::Exam << item(u"5"_s, u"&lt;b&gt; 1+1"_s, u"二"_s)
        << QStringList{title + u" num=1"_s, u"5 <b> 1+1 二"_s};
    // The chosen rule asks for 10 problems and the reply brings 12; all 12 are taken.
    QTest::newRow("more items than the rule's count")
        << Request::Custom
        << [] {
               QString items;
               for (int i = 0; i < 12; ++i)
                   items += item(QString::number(i), u"%1+1=?"_s.arg(i), QString::number(i + 1));
               return items;
           }()
        << [&custom] {
               // The first arg() fills both places marked %1, so i = 3 gives "3 3+1=? 4".
               QStringList lines{custom + u" num=12"_s};
               for (int i = 0; i < 12; ++i)
                   lines << u"%1 %1+1=? %2"_s.arg(i).arg(i + 1);
               return lines;
           }();
}

void TestMathCountExam::reply()
{
    QFETCH(Request, request);
    QFETCH(QString, items);
    QFETCH(QStringList, expected);
    m_service->script(request == Request::Exam ? ExamTag : CustomTag, StandInReply::success(items));
    CallCounts *counts = outcome();
    startRequest(request, counts);
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    // Checked before the set, so a failed request is reported as such and not as an old set that
    // differs.
    QCOMPARE(counts->successes, 1);
    QCOMPARE(problemSet(), expected);
}

// The choices a request has no use for are mostly set to values that would give another title,
// such as 5, so reading the wrong one would show. A choice outside the lists still succeeds, with
// an empty title and, for a drill type, the id 0.
void TestMathCountExam::title_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<int>("mold");
    QTest::addColumn<int>("practice");
    QTest::addColumn<int>("custom");
    QTest::addColumn<QString>("id"); // firstletterid sent
    QTest::addColumn<QString>("title");

    QTest::newRow("first drill type") << Request::Exam << 0 << 0 << 5 << u"5011"_s << u"20以内加法"_s;
    // Unit 0 has one drill type, so 1 is past its end although unit 1 does have a drill type 1.
    // The bound is that of the chosen unit.
    QTest::newRow("drill type past its unit") << Request::Exam << 0 << 1 << 0 << u"0"_s << QString();
    QTest::newRow("unit past the list") << Request::Exam << 2 << 0 << 0 << u"0"_s << QString();
    QTest::newRow("no unit chosen") << Request::Exam << -1 << 0 << 0 << u"0"_s << QString();
    QTest::newRow("first custom drill") << Request::Custom << 5 << 5 << 0 << QString() << u"两位数进位加法"_s;
    QTest::newRow("custom drill past the list") << Request::Custom << 0 << 0 << 2 << QString() << QString();
    QTest::newRow("no custom drill chosen") << Request::Custom << 0 << 0 << -1 << QString() << QString();
}

// Fixes when the title is taken: the choices are set, the request started, and the choices changed
// before the reply is waited for.
void TestMathCountExam::title()
{
    QFETCH(Request, request);
    QFETCH(int, mold);
    QFETCH(int, practice);
    QFETCH(int, custom);
    QFETCH(QString, id);
    QFETCH(QString, title);
    m_service->script(request == Request::Exam ? ExamTag : CustomTag,
                      StandInReply::success(item(u"1"_s, u"1+2=?"_s, u"3"_s)));
    V::MC_NowShow_Mold = mold;
    V::MC_NowShow_Practice = practice;
    V::MC_NowShow_Custom = custom;
    CallCounts *counts = outcome();
    if (request == Request::Exam)
        start<Net_MC_Exam>(counts->success(), counts->failure());
    else // the editor's preview: a rule not stored
        start<Net_MC_CustomExam>(CustomConfigure{10, 1, 1, 0, 1, 0, 20, 0, {}, {}}, counts->success(),
                                 counts->failure());
    // A change of choice once the request is out does not retitle its set.
    V::MC_NowShow_Mold = 1;
    // The changed choices name "表内乘法" and "整十数减法", which no row expects, so a title read when the
    // reply arrives would fail the comparison.
    V::MC_NowShow_Practice = 0;
    V::MC_NowShow_Custom = 1;
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    QCOMPARE(counts->successes, 1);
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(problemSet(), (QStringList{u"title=%1 num=1"_s.arg(title), u"1 1+2=? 3"_s}));
    if (request == Request::Exam)
        QCOMPARE(TestSupport::field(sent(ExamTag).value(0), u"firstletterid"_s), id);
}

// One row for each way a request can fail, with the Net_Failure_Type it must leave. The two
// request classes take turns over the rows.
void TestMathCountExam::failureKeepsSet_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("type");
    QTest::newRow("refused") << Request::Exam << StandInReply::refused(u"no"_s) << 1;
    QTest::newRow("unreadable") << Request::Custom << StandInReply::garbage() << 2;
    QTest::newRow("connection dropped") << Request::Exam << StandInReply::dropConnection() << 3;
    QTest::newRow("no reply in time") << Request::Custom << StandInReply::neverAnswer() << 4;
}

void TestMathCountExam::failureKeepsSet()
{
    QFETCH(Request, request);
    QFETCH(StandInReply, reply);
    QFETCH(int, type);
    m_service->script(request == Request::Exam ? ExamTag : CustomTag, reply);
    // Taken before the request starts, so the comparison at the end covers the title, the count
    // and each problem.
    const QStringList before = problemSet();
    CallCounts *counts = outcome();
    startRequest(request, counts);
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    // Together with the single call waited for above, this means that the success callback did not
    // run.
    QCOMPARE(counts->failures, 1);
    QCOMPARE(Var_Basic::Net_Failure_Type, type);
    QCOMPARE(problemSet(), before);
}

QUELVA_TEST_MAIN(TestMathCountExam)
#include "tst_mathcount_exam.moc"
