// The arithmetic study list against the stand-in service over loopback: the
// request on the wire, what a reply writes into Var_MathCount, the load flag
// through the list and the intro movies, and the movie loader.
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Net/Net_Loader_Swf.h"
#include "Public/Net/Net_Login.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The scripted delays of 100 and 150 ms stay below this bound, so a delayed reply still counts as
// an answer, while a reply that never comes runs into the time-out.
constexpr int TimeoutMs = 400;
// 4000 ms at most. The QTRY macros return as soon as their condition holds, so the length costs
// time only when a test fails.
constexpr int WaitMs = TimeoutMs * 10;

// The request name by which replies are scripted and recorded requests are looked up; wire()
// expects the same text as the root element.
const QString Tag = u"user.DX_GetStudyList24Ks"_s;

// Gives a reference, so that a test can set the state as well as read it. In the expected texts 0
// is not loaded, 1 is loading and 2 is loaded.
int &flag()
{
    return Var_Net::Net_MC_Detail_Success;
}

// A clip of two frames with named content, as an intro movie is made.
QByteArray clipDocument()
{
    // loader() relies on these names: txt_Problem stands in the first frame and mc_Example2 only
    // in the second, and mc_IntroSample tells this clip from the other documents. initTestCase()
    // writes the same bytes to disk for the local file row.
    return uR"({"symbol": "mc_IntroSample", "type": "clip", "width": 640, "height": 400,
        "children": [{"kind": "rect", "name": "mc_Back", "width": 640, "height": 400, "fill": "#ffffff"}],
        "frames": [
            {"children": [{"kind": "text", "name": "txt_Problem", "width": 300, "height": 60, "size": 40,
                           "color": "#333333", "text": "8+5=13"}]},
            {"children": [{"kind": "clip", "name": "mc_Example2",
                           "frames": [{}, {"children": [{"kind": "circle", "radius": 10, "fill": "#ff0000"}]}]}]}
        ]})"_s.toUtf8();
}

StandInReply clipReply()
{
    return StandInReply::raw(clipDocument(), QByteArrayLiteral("application/json"));
}

// The address is escaped here, but the name and the counters go in as they are, so a caller passes
// text that is already valid XML, such as "&lt;二&gt;". The last three values are filled in by one
// arg() call, which keeps a percent sign inside one of them from being taken for a marker.
QString drill(int id, const QString &name, const QString &swf, const QString &counters = QString())
{
    return u"<firstletter><firstletterid>%1</firstletterid><name>%2</name><swf>%3</swf>%4</firstletter>"_s
        .arg(id)
        .arg(name, swf.toHtmlEscaped(), counters);
}

// The drills are ready markup, usually drill() results joined together; an empty string gives a
// unit without drills.
QString unit(int id, const QString &name, const QString &drills)
{
    return u"<dy><dyid>%1</dyid><dyname>%2</dyname>%3</dy>"_s.arg(id).arg(name, drills);
}

// True for an empty list of sizes. studyList() asks this before it indexes, so lists out of step
// show up as a line of text instead of an index out of range.
bool allSized(const QList<qsizetype> &sizes, qsizetype count)
{
    return std::all_of(sizes.cbegin(), sizes.cend(), [count](qsizetype size) { return size == count; });
}

// Var_MathCount as readable lines; the parallel lists must agree with their counts.
QStringList studyList()
{
    using V = Var_MathCount;
    // Everything is turned into text so that one QCOMPARE covers the whole state and a failure
    // names the line that differs.
    QStringList lines{
        u"open=%1 book=%2/%3"_s.arg(V::MC_NowOpen).arg(V::MC_Book_Id).arg(V::MC_Book_Sys),
        u"showY=%1 againstY=%2 against=%3"_s
            .arg(V::MC_NowShow_Y)
            .arg(V::MC_AgainstShow_Y)
            .arg(V::MC_AgainstType),
        u"units=%1"_s.arg(V::MC_Mold_Num),
    };
    // The outer lists run parallel, one entry per unit. Their sizes are checked first because the
    // loop below uses the same index m in each of them.
    const QList<qsizetype> unitSizes{
        V::MC_Mold_Id.size(), V::MC_Mold_Name.size(), V::MC_Mold_Practice_Num.size(),
        V::MC_Mold_Practice_Id.size(), V::MC_Mold_Practice_Name.size(), V::MC_Mold_Practice_Times.size(),
        V::MC_Mold_Practice_CorrectRate.size(), V::MC_Mold_Practice_ExampleNum.size(),
        V::MC_Mold_Practice_IntroductionAddress.size(), V::MC_Mold_Practice_IntroductionMovie.size(),
        V::MC_Mold_Practice_VSWinNum.size(), V::MC_Mold_Practice_VSLoseNum.size(),
        V::MC_Mold_Practice_VSBestScore.size(), V::MC_Mold_Practice_VSBestUseTime.size()};
    if (!allSized(unitSizes, V::MC_Mold_Num))
        return lines << u"unit lists out of step with MC_Mold_Num"_s;
    // Each unit has inner lists of its own, whose length must equal its MC_Mold_Practice_Num. A
    // unit out of step gets one line and is skipped, and the units after it are still listed.
    for (int m = 0; m < V::MC_Mold_Num; ++m) {
        const int n = V::MC_Mold_Practice_Num[m];
        lines << u"unit %1 %2 drills=%3"_s.arg(V::MC_Mold_Id[m]).arg(V::MC_Mold_Name[m]).arg(n);
        const QList<qsizetype> sizes{
            V::MC_Mold_Practice_Id[m].size(), V::MC_Mold_Practice_Name[m].size(),
            V::MC_Mold_Practice_Times[m].size(), V::MC_Mold_Practice_CorrectRate[m].size(),
            V::MC_Mold_Practice_ExampleNum[m].size(), V::MC_Mold_Practice_IntroductionAddress[m].size(),
            V::MC_Mold_Practice_IntroductionMovie[m].size(), V::MC_Mold_Practice_VSWinNum[m].size(),
            V::MC_Mold_Practice_VSLoseNum[m].size(), V::MC_Mold_Practice_VSBestScore[m].size(),
            V::MC_Mold_Practice_VSBestUseTime[m].size()};
        if (!allSized(sizes, n)) {
            lines << u"drill lists out of step with MC_Mold_Practice_Num"_s;
            continue;
        }
        // The movie is held by a QPointer, so "none" stands both for a movie that was never loaded
        // and for one that has been deleted since.
        for (int p = 0; p < n; ++p) {
            lines << u"  drill %1 %2 times=%3 percent=%4 ecnt=%5 swf=%6"_s
                         .arg(V::MC_Mold_Practice_Id[m][p])
                         .arg(V::MC_Mold_Practice_Name[m][p])
                         .arg(V::MC_Mold_Practice_Times[m][p])
                         .arg(V::MC_Mold_Practice_CorrectRate[m][p])
                         .arg(V::MC_Mold_Practice_ExampleNum[m][p])
                         .arg(V::MC_Mold_Practice_IntroductionAddress[m][p])
                  << u"    versus=%1/%2 best=%3/%4 movie=%5"_s
                         .arg(V::MC_Mold_Practice_VSWinNum[m][p])
                         .arg(V::MC_Mold_Practice_VSLoseNum[m][p])
                         .arg(V::MC_Mold_Practice_VSBestScore[m][p])
                         .arg(V::MC_Mold_Practice_VSBestUseTime[m][p])
                         .arg(V::MC_Mold_Practice_IntroductionMovie[m][p] ? "yes" : "none");
        }
    }
    lines << u"customs=%1"_s.arg(V::MC_Custom_Num);
    const QList<qsizetype> customSizes{V::MC_Custom_Id.size(), V::MC_Custom_Name.size(), V::MC_Custom_Times.size(),
                                       V::MC_Custom_CorrectRate.size(), V::MC_Custom_Configure.size()};
    if (!allSized(customSizes, V::MC_Custom_Num))
        return lines << u"custom lists out of step with MC_Custom_Num"_s;
    // Eight single arg() calls fill %1 to %8, and the last call fills %9 and %10 together. Carry
    // and borrow are strings and are printed in quotes, so that an empty value ('') can be told
    // from a zero ('0').
    for (int c = 0; c < V::MC_Custom_Num; ++c) {
        const CustomConfigure &rule = V::MC_Custom_Configure[c];
        lines << u"custom %1 %2 times=%3 percent=%4"_s
                     .arg(V::MC_Custom_Id[c])
                     .arg(V::MC_Custom_Name[c])
                     .arg(V::MC_Custom_Times[c])
                     .arg(V::MC_Custom_CorrectRate[c])
              << u"  rule num=%1 op=%2 a=%3/%4 b=%5/%6 answer=%7..%8 carry='%9' borrow='%10'"_s
                     .arg(rule.customdonum)
                     .arg(rule.operationtype)
                     .arg(rule.parametersbitnum1)
                     .arg(rule.parameterslimittype1)
                     .arg(rule.parametersbitnum2)
                     .arg(rule.parameterslimittype2)
                     .arg(rule.answermin)
                     .arg(rule.answermax)
                     .arg(rule.hascarry, rule.hasabdication);
    }
    return lines;
}

// A study list of an earlier load and navigation a load must reset, so that
// whatever a reply leaves alone shows.
void fillOldStudyList()
{
    using V = Var_MathCount;
    // Clearing first makes the entries below the only ones, whatever an earlier test left in these
    // static lists.
    V::FunClearStudyList();
    // None of these values equals what a load leaves behind: the positions are 120 and 240 where a
    // load sets 10000, and the type is 2 where it sets 1. A reset that did not happen is therefore
    // visible.
    V::MC_NowOpen = 5;
    V::MC_NowShow_Y = 120;
    V::MC_AgainstShow_Y = 240;
    V::MC_AgainstType = 2;
    V::MC_Book_Id = 77;
    V::MC_Book_Sys = 7;
    // Three units with one drill each. Every parallel list gets an entry in each round; leaving
    // one out would make studyList() report the lists as out of step.
    for (int m = 0; m < 3; ++m) {
        V::MC_Mold_Id << 900 + m;
        V::MC_Mold_Name << u"旧单元"_s;
        V::MC_Mold_Practice_Num << 1;
        V::MC_Mold_Practice_Id << QList<int>{9};
        V::MC_Mold_Practice_Name << QStringList{u"旧"_s};
        V::MC_Mold_Practice_Times << QList<int>{9};
        V::MC_Mold_Practice_CorrectRate << QList<int>{9};
        V::MC_Mold_Practice_ExampleNum << QList<int>{9};
        V::MC_Mold_Practice_IntroductionAddress << QStringList{u"http://old/swf"_s};
        V::MC_Mold_Practice_IntroductionMovie << QList<QPointer<MovieClip>>{nullptr};
        V::MC_Mold_Practice_VSWinNum << QList<int>{9};
        V::MC_Mold_Practice_VSLoseNum << QList<int>{9};
        V::MC_Mold_Practice_VSBestScore << QList<int>{9};
        V::MC_Mold_Practice_VSBestUseTime << QList<int>{9};
    }
    // The counts are fields of their own and do not follow from the lists, so they have to be set
    // to match what was appended.
    V::MC_Mold_Num = 3;
    V::MC_Custom_Id << 1 << 2;
    V::MC_Custom_Name << u"旧1"_s << u"旧2"_s;
    V::MC_Custom_Times << 9 << 9;
    V::MC_Custom_CorrectRate << 9 << 9;
    V::MC_Custom_Configure << CustomConfigure{10, 1, 1, 0, 1, 0, 20, 0, {}, {}} << CustomConfigure{};
    V::MC_Custom_Num = 2;
}

// Requests to the content host only, in the order they arrived, as "GET /swf/1.json". API calls
// are left out, so a test can check the movie downloads separately from the list request.
QStringList paths(const QList<RecordedRequest> &requests)
{
    QStringList list;
    for (const RecordedRequest &request : requests) {
        if (request.path != StandInService::apiPath())
            list << QString::fromLatin1(request.method) + u' ' + request.path;
    }
    return list;
}

// The counterpart of paths(): it counts just the calls that paths() leaves out.
int apiRequests(const QList<RecordedRequest> &requests)
{
    return int(std::count_if(requests.cbegin(), requests.cend(),
                             [](const RecordedRequest &r) { return r.path == StandInService::apiPath(); }));
}

} // namespace

// A test scripts the service's replies, calls start() and waits until the callbacks have added
// their lines to a local list of events. It then compares those lines, the flag, studyList() and
// the recorded requests. Flag and lists are static and shared by all tests, so init() sets them to
// a known old state and cleanup() lets running loads finish before clearing them.
class TestMathCountDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire();
    void copy_data();
    void copy();
    void demoStudyList();
    void reloadReplacesListsAndDropsMovies();

    void loadedSucceedsAtOnce();
    void failureKeepsStudyList_data();
    void failureKeepsStudyList();
    void settlesAfterListWithoutMovies_data();
    void settlesAfterListWithoutMovies();
    void flagTurnsLoadedAfterLastMovie();
    void secondWaitsForFirst();
    void secondSendsAfterFirstFails();
    void contextGoneReleasesFlag();
    void replyForEarlierSignInDropped();

    void loader_data();
    void loader();
    void loaderGivesUpOnAStalledHost();
    void loaderAddressesNotLoaded_data();
    void loaderAddressesNotLoaded();

private:
    // The caller does not own the result: a request deletes itself when it is done. A test that
    // looks at it after the event loop has run must hold it in a QPointer.
    Net_MC_Detail *start(QStringList *events, const QString &name, QObject *context = nullptr);
    QString url(const QString &path) const { return m_service->baseUrl() + path; }

    // Holds intro.json, a valid clip on disk, for the row that tries a local file address.
    QTemporaryDir m_files;
    std::unique_ptr<StandInService> m_service;
    std::unique_ptr<Stage> m_stage;
    // Requests and loaders made by the current test. Each entry turns null when its object is
    // gone, which is what cleanup() waits for.
    QList<QPointer<QObject>> m_pending;
};

void TestMathCountDetail::initTestCase()
{
    using TestSupport::Device;
    TestSupport::setUpDevices(Device::Settings | Device::BackKey | Device::AppState);
    QVERIFY(m_files.isValid());
    // The QFile is local, so it is closed and its content written out when this function returns,
    // before the first test runs.
    QFile file(m_files.filePath(u"intro.json"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(clipDocument());
}

void TestMathCountDetail::init()
{
    m_service = TestSupport::startService(TimeoutMs);
    QVERIFY(m_service);
    // These are static and would otherwise keep the values of the previous test. With the failure
    // type at 0, a type from 1 to 4 in an event must come from the load under test.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    Var_Basic::Net_Failure_Type = 0;
    Var_Basic::User_Session = u"ss-1"_s;

    // The root view alone: its frames drive the waits in state 1.
    m_stage = std::make_unique<Stage>(QSize(360, 480), 30);
    m_stage->root()->addChild(new Face_Parents);
    // Constructing a Var_Net is what matters here: it puts the static load flag back to not
    // loaded, and the object itself is not used again. Without this, a flag left at 2 would make
    // the next load succeed without sending anything.
    Var_Net flags;
    fillOldStudyList();
}

void TestMathCountDetail::cleanup()
{
    // Every load ends within its time-outs; none may call back into the next test.
    const QList<QPointer<QObject>> pending = std::exchange(m_pending, {});
    const auto ended = [](const QPointer<QObject> &object) { return object.isNull(); };
    // Up to 12000 ms, since several time-outs may follow one another. m_pending is already empty
    // at this point, so an object that fails to end is not waited for again after the next test.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(pending.cbegin(), pending.cend(), ended), WaitMs * 3);
    // Runs the deferred deletes while the stage and the service still exist.
    TestSupport::flushDeletes();
    Var_MathCount::FunClearStudyList();
    m_stage.reset();
    m_service.reset();
    // Settings are shared by the whole process, so the short mediaTimeoutMs of
    // loaderGivesUpOnAStalledHost() must not reach the next test.
    TestSupport::useCommittedSettings();
}

Net_MC_Detail *TestMathCountDetail::start(QStringList *events, const QString &name, QObject *context)
{
    // Both callbacks read the flag at the moment they run, so the line shows the state a caller
    // finds when it is told, as in "load failed flag=0 type=3". The events pointer refers to a
    // list on the test's stack, while the name is copied.
    auto *request = new Net_MC_Detail(
        [events, name] { *events << name + u" ok flag=%1"_s.arg(flag()); },
        [events, name] {
            *events << name + u" failed flag=%1 type=%2"_s.arg(flag()).arg(Var_Basic::Net_Failure_Type);
        },
        context);
    // Registered even if the request already called back inside its constructor; the entry then
    // turns null once the deferred delete has run.
    m_pending << request;
    return request;
}

void TestMathCountDetail::wire()
{
    // The session holds the characters XML reserves, so the test sees them escaped in the raw text
    // and plain again in the parsed field.
    Var_Basic::User_Session = u"s<&>1"_s;
    m_service->script(Tag, StandInReply::success());
    QStringList events;
    const Net_MC_Detail *request = start(&events, u"load"_s);
    const QString text = u"<user.DX_GetStudyList24Ks><uid>s&lt;&amp;&gt;1</uid>"
                         u"</user.DX_GetStudyList24Ks>"_s;
    // Compared before the event loop runs, so the text must be complete when the constructor
    // returns.
    QCOMPARE(request->str_UpData, text);
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"load ok flag=2"_s}, WaitMs);
    // The scripted reply names no movies, so the list request is the only one.
    QCOMPARE(m_service->requests().size(), 1);
    const RecordedRequest recorded = m_service->requests().first();
    QCOMPARE(recorded.tag, Tag);
    QCOMPARE(recorded.rawXml, text);
    QCOMPARE(recorded.fields, (QList<QPair<QString, QString>>{{u"uid"_s, u"s<&>1"_s}}));
}

void TestMathCountDetail::copy_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("expected");

    // Expected in every row, whatever the reply says: a load sets these three itself, over the
    // 120, 240 and 2 of fillOldStudyList().
    const QString reset = u"showY=10000 againstY=10000 against=1"_s;
    // Nearly every value differs from its neighbours, so two swapped fields would show. In the
    // first rule weishu_1 is 2 and para_1 is 3, which gives a=2/3, while weishu_2 and para_2 give
    // b=1/1. The second unit has no drills and must still get its own empty inner lists.
    QTest::newRow("every field")
        << u"<open>1</open><modelid>12</modelid><sys>3</sys>"_s
               + unit(501, u"第一单元"_s,
                      drill(5011, u"20以内加法"_s, QString(),
                            QStringLiteral("<times>6</times><percent>90</percent><ecnt>2</ecnt><wincnt>3</wincnt>"
                                           "<losecnt>1</losecnt><bscore>95</bscore><usedtime>48</usedtime>"))
                          + drill(5012, u"20以内减法&lt;二&gt;"_s, QString(),
                                  QStringLiteral("<times>4</times><percent>75</percent><ecnt>1</ecnt><wincnt>0</wincnt>"
                                                 "<losecnt>2</losecnt><bscore>80</bscore><usedtime>62</usedtime>")))
               + unit(502, u"第二单元"_s, QString())
               + QStringLiteral("<custom><customid>9001</customid><prjname>两位数加法</prjname><times>1</times>"
                                "<percent>80</percent><ksgz><limitcnt>20</limitcnt><yunsuan>1</yunsuan>"
                                "<weishu_1>2</weishu_1><weishu_2>1</weishu_2><para_1>3</para_1><para_2>1</para_2>"
                                "<min_result>10</min_result><max_result>99</max_result><jinweiflag>1</jinweiflag>"
                                "<tuiweiflag></tuiweiflag></ksgz></custom>"
                                "<custom><customid>9002</customid><prjname>退位减法</prjname><times>0</times>"
                                "<percent>0</percent><ksgz><limitcnt>10</limitcnt><yunsuan>2</yunsuan>"
                                "<weishu_1>3</weishu_1><weishu_2>2</weishu_2><para_1>0</para_1><para_2>2</para_2>"
                                "<min_result>0</min_result><max_result>100000</max_result><jinweiflag></jinweiflag>"
                                "<tuiweiflag>0</tuiweiflag></ksgz></custom>")
        << QStringList{u"open=1 book=12/3"_s, reset, u"units=2"_s,
                       u"unit 501 第一单元 drills=2"_s,
                       u"  drill 5011 20以内加法 times=6 percent=90 ecnt=2 swf="_s,
                       u"    versus=3/1 best=95/48 movie=none"_s,
                       u"  drill 5012 20以内减法<二> times=4 percent=75 ecnt=1 swf="_s,
                       u"    versus=0/2 best=80/62 movie=none"_s,
                       u"unit 502 第二单元 drills=0"_s, u"customs=2"_s,
                       u"custom 9001 两位数加法 times=1 percent=80"_s,
                       u"  rule num=20 op=1 a=2/3 b=1/1 answer=10..99 carry='1' borrow=''"_s,
                       u"custom 9002 退位减法 times=0 percent=0"_s,
                       u"  rule num=10 op=2 a=3/0 b=2/2 answer=0..100000 carry='' borrow='0'"_s};
    // An element that is missing, empty or not a number ("x") reads 0, and a unit or drill without
    // an id is still added. A custom drill without ksgz gets a rule of zeros, which keeps
    // MC_Custom_Configure in step with the other custom lists. The book must turn from 77/7 to
    // 0/0.
    QTest::newRow("missing and empty elements read 0")
        << QStringLiteral("<open></open><dy><firstletter><times></times><percent>x</percent></firstletter></dy>"
                          "<custom><prjname>无规则</prjname></custom>"
                          "<custom><ksgz><limitcnt></limitcnt></ksgz></custom>")
        << QStringList{u"open=0 book=0/0"_s, reset, u"units=1"_s,
                       u"unit 0  drills=1"_s,
                       u"  drill 0  times=0 percent=0 ecnt=0 swf="_s, u"    versus=0/0 best=0/0 movie=none"_s,
                       u"customs=2"_s, u"custom 0 无规则 times=0 percent=0"_s,
                       u"  rule num=0 op=0 a=0/0 b=0/0 answer=0..0 carry='' borrow=''"_s,
                       u"custom 0  times=0 percent=0"_s,
                       u"  rule num=0 op=0 a=0/0 b=0/0 answer=0..0 carry='' borrow=''"_s};
    // A list with nothing in it still replaces the three old units and two old custom drills. The
    // negative open value is kept as it is.
    QTest::newRow("no units, no custom drills")
        << u"<open>-1</open><modelid>4</modelid><sys>1</sys>"_s
        << QStringList{u"open=-1 book=4/1"_s, reset, u"units=0"_s,
                       u"customs=0"_s};
}

void TestMathCountDetail::copy()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, expected);
    // The reply lands on the old list that init() filled in, so a field that is neither copied nor
    // reset shows up as 77 or 旧单元 in the comparison.
    m_service->script(Tag, StandInReply::success(reply));
    QStringList events;
    start(&events, u"load"_s);
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, WaitMs);
    QCOMPARE(events.first(), u"load ok flag=2"_s);
    QCOMPARE(studyList(), expected);
}

void TestMathCountDetail::demoStudyList()
{
    QVERIFY(m_service->loadDemo());
    // The demo keeps a study list per account: sign in as the demo pupil.
    Var_Basic::User_Name = u"demo"_s;
    Var_Basic::User_Password = u"123456"_s;
    // init() put a session here; it has to be empty for the wait below to notice the new one. The
    // login gets no callbacks, so the session is the only sign that it is through.
    Var_Basic::User_Session.clear();
    m_pending << new Net_Login({}, {});
    QTRY_VERIFY_WITH_TIMEOUT(!Var_Basic::User_Session.isEmpty(), WaitMs);
    QStringList events;
    start(&events, u"load"_s);
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"load ok flag=2"_s}, WaitMs);
    QCOMPARE(Var_MathCount::MC_Mold_Num, 2);
    // Checked before the loops and before index 0 is relied on further; the next line looks for a
    // drill name in the first unit.
    QVERIFY(Var_MathCount::MC_Mold_Practice_Num[0] >= 2 && Var_MathCount::MC_Mold_Practice_Num[1] >= 2);
    QVERIFY(Var_MathCount::MC_Mold_Practice_Name[0].contains(u"20以内加法"_s));
    QCOMPARE(Var_MathCount::MC_Custom_Num, 2);
    // Every drill type's intro document is asked for on the content host, in list order.
    QStringList intros;
    for (int m = 0; m < Var_MathCount::MC_Mold_Num; ++m) {
        for (int p = 0; p < Var_MathCount::MC_Mold_Practice_Num[m]; ++p) {
            const int id = Var_MathCount::MC_Mold_Practice_Id[m][p];
            // The expected address is built from the drill's own id, so each address must belong
            // to the drill it is stored with.
            QCOMPARE(Var_MathCount::MC_Mold_Practice_IntroductionAddress[m][p], url(u"/mc/intro/%1.json"_s.arg(id)));
            QCOMPARE(Var_MathCount::MC_Mold_Practice_ExampleNum[m][p], 2);
            intros << u"GET /mc/intro/%1.json"_s.arg(id);
        }
    }
    // Compares the order as well as the set: the movies are fetched one after another, unit by
    // unit.
    QCOMPARE(paths(m_service->requests()), intros);
}

void TestMathCountDetail::reloadReplacesListsAndDropsMovies()
{
    m_service->scriptPath(u"/swf/a.json"_s, clipReply());
    m_service->scriptPath(u"/swf/b.json"_s, clipReply());
    const QString drills = drill(11, u"加"_s, url(u"/swf/a.json"_s)) + drill(12, u"减"_s, url(u"/swf/b.json"_s));
    // scriptOnce() serves this reply for the first load only; the second load gets the one
    // scripted further down.
    m_service->scriptOnce(Tag, StandInReply::success(unit(1, u"一"_s, drills)));
    QStringList events;
    start(&events, u"first"_s);
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, WaitMs);
    // Held by QPointer, because the test asks later which of the two movies still exists after the
    // lists have let go of them.
    QPointer<MovieClip> unplaced = Var_MathCount::MC_Mold_Practice_IntroductionMovie[0][0];
    QPointer<MovieClip> onShow = Var_MathCount::MC_Mold_Practice_IntroductionMovie[0][1];
    QVERIFY(unplaced && onShow);
    // A view shows the second movie while the list is loaded again.
    DisplayObject view;
    view.addChild(onShow);

    // The first load left the flag at 2. Without going back to not loaded, the second request
    // would report success at once and leave the old list in place.
    Var_Net flags; // a grade change
    // Moved away from its reset value, so that the 10000 expected below proves that the second
    // load reset it again.
    Var_MathCount::MC_NowShow_Y = 300;
    m_service->scriptOnce(Tag, StandInReply::success(unit(2, u"二"_s, drill(21, u"乘"_s, QString()))));
    start(&events, u"second"_s);
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, WaitMs);
    QCOMPARE(events, (QStringList{u"first ok flag=2"_s, u"second ok flag=2"_s}));
    QCOMPARE(studyList(), (QStringList{u"open=0 book=0/0"_s, u"showY=10000 againstY=10000 against=1"_s,
                                       u"units=1"_s, u"unit 2 二 drills=1"_s,
                                       u"  drill 21 乘 times=0 percent=0 ecnt=0 swf="_s,
                                       u"    versus=0/0 best=0/0 movie=none"_s, u"customs=0"_s}));
    // A movie without a parent has nobody else to delete it, so dropping the lists must do so. One
    // that has a parent is left to that parent; deleting it would take it out of a view that still
    // shows it.
    QVERIFY(unplaced.isNull());
    QVERIFY(onShow); // its view still holds it
    QCOMPARE(onShow->parentObject(), &view);
}

void TestMathCountDetail::loadedSucceedsAtOnce()
{
    // Stands for an earlier load that has finished; the three old units play the part of its
    // result.
    flag() = LoadState::Loaded;
    QStringList events;
    QPointer<Net_MC_Detail> request = start(&events, u"load"_s);
    // Compared without a wait: the success callback runs inside the constructor, so a caller must
    // be ready for it before it has the pointer in hand.
    QCOMPARE(events, QStringList{u"load ok flag=2"_s}); // before the constructor returned
    TestSupport::flushDeletes();
    QVERIFY(request.isNull()); // nothing out: a sent request lives until its reply
    QCOMPARE(m_service->requests().size(), 0);
    // The lists are neither cleared nor filled on this path.
    QCOMPARE(Var_MathCount::MC_Mold_Num, 3);
}

void TestMathCountDetail::failureKeepsStudyList_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<int>("type");
    // Each kind of failure has its own number, from 1 to 4. init() sets the number to 0, so none
    // of them can pass because of a leftover value.
    QTest::newRow("refused") << StandInReply::refused(u"no"_s) << 1;
    QTest::newRow("unreadable") << StandInReply::garbage() << 2;
    QTest::newRow("connection dropped") << StandInReply::dropConnection() << 3;
    QTest::newRow("no reply in time") << StandInReply::neverAnswer() << 4;
}

void TestMathCountDetail::failureKeepsStudyList()
{
    QFETCH(StandInReply, reply);
    QFETCH(int, type);
    m_service->script(Tag, reply);
    // Taken before the request starts, so it also shows a load that clears the lists when it sends
    // instead of when a good reply arrives.
    const QStringList before = studyList();
    QStringList events;
    start(&events, u"load"_s);
    // The flag turns to loading inside the constructor, before any reply; a second caller created
    // right afterwards already sees it.
    QCOMPARE(flag(), int(LoadState::Loading));
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, WaitMs);
    // After a failure the flag is back at 0, so the next caller sends a request of its own.
    QCOMPARE(events.first(), u"load failed flag=0 type=%1"_s.arg(type));
    QCOMPARE(studyList(), before);
}

void TestMathCountDetail::replyForEarlierSignInDropped()
{
    // The 150 ms leave time to reset the flags after the request has reached the service and
    // before its reply is back.
    m_service->script(Tag, StandInReply::success(unit(1, u"一"_s, drill(11, u"加"_s, QString()))).delayed(150));
    QStringList events;
    start(&events, u"load"_s);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests(Tag).size(), 1, WaitMs);
    // Another sign-in meanwhile: its flag and its study list stay untouched.
    Var_Net flags;
    // The snapshot is taken after the reset, so the late reply is the only thing that could still
    // change the list.
    const QStringList before = studyList();
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, WaitMs);
    // The caller is still told, through the failure callback, so it does not wait for ever. The
    // type reads 0, as init() set it, and not one of the numbers from 1 to 4.
    QCOMPARE(events.first(), u"load failed flag=0 type=0"_s);
    QCOMPARE(flag(), int(LoadState::NotLoaded));
    QCOMPARE(studyList(), before);
}

void TestMathCountDetail::settlesAfterListWithoutMovies_data()
{
    QTest::addColumn<QString>("reply");
    // Here no movie ever finishes, so the flag has to reach 2 from the list alone. A load that
    // settled only in a movie's callback would stay at 1.
    QTest::newRow("no units") << QString();
    QTest::newRow("every address empty")
        << unit(1, u"一"_s, drill(11, u"加"_s, QString()) + drill(12, u"减"_s, QString()))
               + unit(2, u"二"_s, drill(21, u"乘"_s, QString()));
}

void TestMathCountDetail::settlesAfterListWithoutMovies()
{
    QFETCH(QString, reply);
    m_service->script(Tag, StandInReply::success(reply));
    QStringList events;
    start(&events, u"load"_s);
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"load ok flag=2"_s}, WaitMs);
    // An empty address is passed over without a request.
    QCOMPARE(m_service->requests().size(), 1);
}

void TestMathCountDetail::flagTurnsLoadedAfterLastMovie()
{
    // One at a time, in list order: loads, fails with 404, never answers, loads.
    m_service->scriptPath(u"/swf/1.json"_s, clipReply().delayed(100));
    // 2.json is not scripted, which is how it comes to fail with 404. 3.json runs into the
    // time-out, and 4.json shows that the queue goes on after both.
    m_service->scriptPath(u"/swf/3.json"_s, StandInReply::neverAnswer());
    m_service->scriptPath(u"/swf/4.json"_s, clipReply());
    const QString first = drill(11, u"加"_s, url(u"/swf/1.json"_s)) + drill(12, u"减"_s, QString());
    const QString second = drill(21, u"乘"_s, url(u"/swf/2.json"_s)) + drill(22, u"除"_s, url(u"/swf/3.json"_s))
                           + drill(23, u"混合"_s, url(u"/swf/4.json"_s));
    m_service->script(Tag, StandInReply::success(unit(1, u"一"_s, first) + unit(2, u"二"_s, second)));
    QStringList events;
    QStringList seen;
    // Runs as each request reaches the service, so it records the state between two movies. The
    // lambda refers to the local lists; cleanup() lets all loads end before the service goes.
    connect(m_service.get(), &StandInService::requestReceived, this, [&](const RecordedRequest &request) {
        if (request.path == StandInService::apiPath())
            return;
        int loaded = 0;
        // as_const() keeps the loop from detaching the shared static list.
        for (const auto &movies : std::as_const(Var_MathCount::MC_Mold_Practice_IntroductionMovie)) {
            for (const QPointer<MovieClip> &movie : movies)
                loaded += movie ? 1 : 0;
        }
        // Expected counts: 0 at 1.json, 1 at 2.json because the first movie is in place, and still
        // 1 at 3.json and 4.json because the two before them gave no movie.
        seen << request.path + u" flag=%1 loaded=%2"_s.arg(flag()).arg(loaded);
        // The drill list is entered while the movies load.
        if (request.path == u"/swf/1.json"_s)
            start(&events, u"waiter"_s);
    });
    start(&events, u"preload"_s);
    // Twice the usual wait, because one of the movies has to run into its time-out first.
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, WaitMs * 2);
    QCOMPARE(events, (QStringList{u"preload ok flag=2"_s, u"waiter ok flag=2"_s}));
    QCOMPARE(seen, (QStringList{u"/swf/1.json flag=1 loaded=0"_s, u"/swf/2.json flag=1 loaded=1"_s,
                                u"/swf/3.json flag=1 loaded=1"_s, u"/swf/4.json flag=1 loaded=1"_s}));
    // The waiter sent no list request of its own; it found the flag at 1 and waited for the first
    // load to finish.
    QCOMPARE(apiRequests(m_service->requests()), 1);
    const auto &movies = Var_MathCount::MC_Mold_Practice_IntroductionMovie;
    // The gaps stay at their own positions: [0][1] had no address, [1][0] was not found and [1][1]
    // never answered. A movie is thus always found under the index of its drill.
    QVERIFY(movies[0][0] && !movies[0][1] && !movies[1][0] && !movies[1][1] && movies[1][2]);
    QCOMPARE(movies[0][0]->totalFrames(), 2);
}

void TestMathCountDetail::secondWaitsForFirst()
{
    // The delay keeps the first load running while the second is created.
    m_service->script(Tag, StandInReply::success(unit(1, u"一"_s, QString())).delayed(100));
    QStringList events;
    start(&events, u"first"_s);
    start(&events, u"second"_s);
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, WaitMs);
    QCOMPARE(events, (QStringList{u"first ok flag=2"_s, u"second ok flag=2"_s}));
    // Both callers succeed on a single request; the second took over the result of the first.
    QCOMPARE(m_service->requests().size(), 1);
}

void TestMathCountDetail::secondSendsAfterFirstFails()
{
    // The first request uses up the refusal, so any later one gets the good reply.
    m_service->scriptOnce(Tag, StandInReply::refused(u"busy"_s).delayed(100));
    m_service->script(Tag, StandInReply::success(unit(1, u"一"_s, QString())));
    QStringList events;
    start(&events, u"first"_s);
    start(&events, u"second"_s);
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, WaitMs);
    // The first caller reads flag 0 before the waiting one turns it to loading again. The failure
    // is reported only to the caller whose request failed, and the second makes its own attempt.
    QCOMPARE(events, (QStringList{u"first failed flag=0 type=1"_s, u"second ok flag=2"_s}));
    QCOMPARE(m_service->requests().size(), 2);
    // One unit from the second reply in place of the three old ones.
    QCOMPARE(Var_MathCount::MC_Mold_Num, 1);
}

void TestMathCountDetail::contextGoneReleasesFlag()
{
    m_service->script(Tag, StandInReply::success(unit(1, u"一"_s, QString())).delayed(100));
    QStringList events;
    auto *context = new QObject;
    start(&events, u"gone"_s, context);
    // Deleted before the event loop has run, so the request is still out. The flag has to be
    // released by the deletion itself, as the check below comes without a wait.
    delete context;
    // The next caller sends again rather than wait for a load nobody hears.
    QCOMPARE(flag(), int(LoadState::NotLoaded));
    start(&events, u"next"_s);
    // No line for "gone" may appear: its callbacks are dropped together with the context.
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"next ok flag=2"_s}, WaitMs);
    // The abandoned request still reaches the service, so two are counted. They may arrive after
    // the callback, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 2, WaitMs);
}

void TestMathCountDetail::loader_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("ok");
    const QByteArray json("application/json");
    QTest::newRow("clip symbol") << clipReply() << true;
    // A loaded document may refer to a symbol the application already has.
    QTest::newRow("clip using a built-in symbol")
        << StandInReply::raw(R"({"symbol": "mc_Intro", "type": "clip", "width": 10, "height": 10,
                                 "frames": [{"children": [{"kind": "symbol", "ref": "public_Loading"}]}]})",
                             json)
        << true;
    QTest::newRow("invalid JSON") << StandInReply::raw("{\"symbol\": \"mc_Intro\", ", json) << false;
    QTest::newRow("empty body") << StandInReply::raw(QByteArray(), json) << false;
    QTest::newRow("a sprite has no frames")
        << StandInReply::raw(R"({"symbol": "mc_Intro", "type": "sprite", "width": 10, "height": 10})", json) << false;
    // An unknown key rejects the whole document; it is not skipped over.
    QTest::newRow("unknown key")
        << StandInReply::raw(R"({"symbol": "mc_Intro", "type": "clip", "width": 10, "height": 10,
                                 "frames": [{}], "onEnterFrame": "this.gotoAndPlay"})",
                             json)
        << false;
    // The document refers to its own symbol, which does not count as known while it is being
    // built.
    QTest::newRow("unknown symbol referred to")
        << StandInReply::raw(R"({"symbol": "mc_Intro", "type": "clip", "width": 10, "height": 10,
                                 "frames": [{"children": [{"kind": "symbol", "ref": "mc_Intro"}]}]})",
                             json)
        << false;
    // The default reply only marks the row: loader() scripts no path for it, and the service
    // answers 404.
    QTest::newRow("not found") << StandInReply() << false;
    // A document without end: the download stops at the picture cap.
    QTest::newRow("past the picture cap")
        << StandInReply::streamed(R"({"symbol": "mc_Intro", "type": "clip", "width": 10, "height": 10, "frames": [)",
                                  "{},", 512LL * 1024 * 1024, false, json)
        << false;
}

void TestMathCountDetail::loader()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, ok);
    const QString path = u"/swf/intro.json"_s;
    // Only rows with a body are scripted; for the others the path stays unknown to the service.
    if (reply.kind() == StandInReply::Kind::Raw || reply.kind() == StandInReply::Kind::Streamed)
        m_service->scriptPath(path, reply);
    QStringList events;
    auto *loader = new Net_Loader_Swf(url(path), [&events] { events << u"ok"_s; },
                                      [&events] { events << u"failed"_s; }, this);
    m_pending << loader;
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, WaitMs);
    QCOMPARE(events.first(), ok ? u"ok"_s : u"failed"_s);
    QCOMPARE(paths(m_service->requests()), QStringList{u"GET "_s + path});
    if (ok) {
        // The finished movie has no parent and passes to whoever takes it from the loader, so the
        // test holds it in a unique_ptr.
        std::unique_ptr<MovieClip> movie(loader->movie_Swf);
        QVERIFY(movie);
        QVERIFY(!movie->parentObject());
        // The resource's definitions stay apart from the application's.
        QVERIFY(!SymbolLibrary::instance().contains(movie->name()));
        // Only the clipDocument() row has this name; the row with the built-in symbol has other
        // content and ends with the checks above.
        if (movie->name() == u"mc_IntroSample"_s) {
            QCOMPARE(movie->totalFrames(), 2);
            QVERIFY(movie->childByName(u"txt_Problem"_s));
            // Frames count from 1, so this is the second frame, where mc_Example2 has its place.
            movie->gotoAndStop(2);
            QVERIFY(movie->child<MovieClip>(u"mc_Example2"_s));
        }
    } else {
        QVERIFY(!loader->movie_Swf);
    }
    // The test owns the loader. Deleting it also clears its entry in m_pending, which cleanup()
    // would otherwise wait for.
    delete loader;
    // The failure callback alone does not show that the transfer stopped. The stream must end
    // early, with less than an eighth sent; for a size of 512 MiB that is 64 MiB. The end is
    // waited for because the service notices a closed connection only later.
    if (reply.kind() == StandInReply::Kind::Streamed) {
        QTRY_VERIFY_WITH_TIMEOUT(m_service->streams().first().over, WaitMs);
        QVERIFY(m_service->streams().first().sent < reply.size() / 8);
    }
}

void TestMathCountDetail::loaderGivesUpOnAStalledHost()
{
    // A host that takes the request and never answers must not hold the
    // caller's wait for ever.
    Settings settings = Settings::current();
    // The other settings are kept. The change is made before the loader is created, and 200 ms is
    // far below WaitMs, so the failure seen is the loader's own time-out.
    settings.mediaTimeoutMs = 200;
    Settings::setCurrent(settings);
    const QString path = u"/swf/intro.json"_s;
    m_service->scriptPath(path, StandInReply::neverAnswer());
    QStringList events;
    auto *loader = new Net_Loader_Swf(url(path), [&events] { events << u"ok"_s; },
                                      [&events] { events << u"failed"_s; }, this);
    m_pending << loader;
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"failed"_s}, WaitMs);
    QVERIFY(!loader->movie_Swf);
    delete loader;
}

void TestMathCountDetail::loaderAddressesNotLoaded_data()
{
    QTest::addColumn<QString>("address"); // %1 stands for the service's host and port
    // In each row the load must fail and nothing may arrive at the service.
    QTest::newRow("empty") << QString();
    // The service does have this path, but the address names no host and must not be completed
    // with one.
    QTest::newRow("relative path") << u"/swf/intro.json"_s;
    // A clip document a file load would build.
    QTest::newRow("local file") << QUrl::fromLocalFile(m_files.filePath(u"intro.json"_s)).toString();
    QTest::newRow("built-in resource") << u"qrc:/assets/symbols/public_Loading.json"_s;
    QTest::newRow("ftp") << u"ftp://%1/swf/intro.json"_s;
    QTest::newRow("script") << u"javascript:alert(1)"_s;
    // The form of this address is fine; it is the connection that fails, so this row goes through
    // the network error.
    QTest::newRow("unreachable host") << u"http://127.0.0.1:1/swf/intro.json"_s;
}

void TestMathCountDetail::loaderAddressesNotLoaded()
{
    QFETCH(QString, address);
    // A good clip waits at this path, so an address that was fetched after all would report ok
    // instead of failing unnoticed.
    m_service->scriptPath(u"/swf/intro.json"_s, clipReply());
    // Only the ftp row has the marker; calling arg() on a text without one would print a warning.
    if (address.contains(u"%1"_s))
        address = address.arg(u"127.0.0.1:%1"_s.arg(m_service->port()));
    QStringList events;
    auto *loader = new Net_Loader_Swf(address, [&events] { events << u"ok"_s; },
                                      [&events] { events << u"failed"_s; }, this);
    m_pending << loader;
    QCOMPARE(events, QStringList()); // a caller may start the next load in the callback
    // The failure arrives through the event loop even where the address can be turned down at
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{u"failed"_s}, WaitMs);
    QVERIFY(!loader->movie_Swf);
    delete loader;

    // A load that reaches the service: whatever came before it has arrived.
    bool barrier = false;
    // The path is not scripted, so the load ends in its failure callback, and that is the expected
    // end here. Once it has run, a request sent earlier by the rejected address would be in the
    // record too.
    auto *next = new Net_Loader_Swf(url(u"/barrier"_s), [] {}, [&barrier] { barrier = true; }, this);
    m_pending << next;
    QTRY_VERIFY_WITH_TIMEOUT(barrier, WaitMs);
    delete next;
    QCOMPARE(paths(m_service->requests()), QStringList{u"GET /barrier"_s});
    // Checked again after the second load, so that a callback that ran twice would show.
    QCOMPARE(events, QStringList{u"failed"_s});
}

QUELVA_TEST_MAIN(TestMathCountDetail)
#include "tst_mathcount_detail.moc"
