// The versus upload against the stand-in service over loopback: the fields it
// sends for either kind, a run played to the end or given up, and how an
// accepted upload moves the drill type's versus record; a failure moves
// nothing, and a late answer counts for the row the run was played on.
#include "MathCount/AgainstResultData.h"
#include "MathCount/Net/Net_MC_AgainstSituation.h"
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

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int TimeoutMs = 400;
// Ten times the request's own limit, so that a request that times out can still report its failure
// before the test stops waiting.
constexpr int WaitMs = TimeoutMs * 10;

using V = Var_MathCount;

// Wins, losses, best score and its time of one drill type.
using Record = QList<int>;

// Two units, the second with two drill types; the chosen one is [1][1].
void setStudyList()
{
    V::FunClearStudyList();
    V::MC_Book_Id = 12;
    V::MC_Book_Sys = 3;
    V::MC_Mold_Num = 2;
    // The units differ in length, and the ids differ in each place, so a mixed-up index shows in
    // the id that is sent. The chosen [1][1] has id 5022.
    V::MC_Mold_Practice_Num = {1, 2};
    V::MC_Mold_Practice_Id = {{5011}, {5021, 5022}};
    V::MC_Mold_Practice_Name = {{u"20以内加法"_s}, {u"表内乘法"_s, u"表内除法"_s}};
    V::MC_Mold_Practice_VSWinNum = {{0}, {0, 0}};
    V::MC_Mold_Practice_VSLoseNum = {{0}, {0, 0}};
    V::MC_Mold_Practice_VSBestScore = {{0}, {0, 0}};
    V::MC_Mold_Practice_VSBestUseTime = {{0}, {0, 0}};
    V::MC_NowShow_Mold = 1;
    V::MC_NowShow_Practice = 1;
    V::MC_AgainstType = 1;
}

// Takes the four figures in the order in which recordOf() returns them, so one Record serves as
// both the state before and the expected state after. The row must already exist, as it is written
// by index.
void setRecord(int mold, int practice, const Record &record)
{
    V::MC_Mold_Practice_VSWinNum[mold][practice] = record.at(0);
    V::MC_Mold_Practice_VSLoseNum[mold][practice] = record.at(1);
    V::MC_Mold_Practice_VSBestScore[mold][practice] = record.at(2);
    V::MC_Mold_Practice_VSBestUseTime[mold][practice] = record.at(3);
}

// Returns a copy, so a record taken inside a callback keeps the figures of that moment even if the
// lists change afterwards.
Record recordOf(int mold, int practice)
{
    return {V::MC_Mold_Practice_VSWinNum.at(mold).at(practice), V::MC_Mold_Practice_VSLoseNum.at(mold).at(practice),
            V::MC_Mold_Practice_VSBestScore.at(mold).at(practice),
            V::MC_Mold_Practice_VSBestUseTime.at(mold).at(practice)};
}

// A run played to the end (or given up) that the user won (or lost).
std::shared_ptr<AgainstResultData> result(bool toTheEnd, bool won, int right, int wrong, int time)
{
    // The opponent's side is the same in each run: 4 right and 1 wrong in 40, which goes out as 5
    // done and 1 wrong. The two callbacks are left for the caller to set before the upload starts.
    auto data = std::make_shared<AgainstResultData>();
    // The flag is turned round on the wire: a run to the end has entertype 1 and is sent as gv 0,
    // a give-up has 0 and is sent as gv 1.
    data->entertype = toTheEnd ? 1 : 0;
    data->challengeresult = won ? 1 : 0;
    data->againsttype = 2;
    data->userrightnum = right;
    data->userwrongnum = wrong;
    data->userusertime = time;
    data->againstrightnum = 4;
    data->againstwrongnum = 1;
    data->againstusertime = 40;
    return data;
}

} // namespace

class TestMcAgainstUpload : public QObject, private RequestFixture<CallCounts>
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wire_data();
    void wire();
    void score_data();
    void score();
    void record_data();
    void record();
    void failureKeepsRecord();
    void lateAnswerCountsForItsRow();
    void outlivesItsScreen();
    void drillOutsideListSendsNothing();

private:
    // Writes both callbacks into the shared data, replacing what was there. A test that needs a
    // funsuccess of its own, as record() does, has to start the request itself.
    Net_MC_AgainstSituation *upload(const std::shared_ptr<AgainstResultData> &data, CallCounts *counts,
                                    QObject *context = nullptr);
};

void TestMcAgainstUpload::initTestCase()
{
    TestSupport::setUpDevices(TestSupport::Device::Settings | TestSupport::Device::BackKey);
}

void TestMcAgainstUpload::init()
{
    QVERIFY(setUp(TimeoutMs));
    QVERIFY(setUpStage());
    // The session holds the three characters that XML must escape, so wire() also proves that the
    // uid is escaped.
    signIn(u"s<&>1"_s);
    setStudyList();
}

void TestMcAgainstUpload::cleanup()
{
    // An accepted upload writes into the study list, so the list may be cleared only once the
    // requests have ended.
    QVERIFY(waitEnded(WaitMs));
    V::FunClearStudyList();
    tearDown();
}

Net_MC_AgainstSituation *TestMcAgainstUpload::upload(const std::shared_ptr<AgainstResultData> &data,
                                                     CallCounts *counts, QObject *context)
{
    data->funsuccess = counts->success();
    data->funfailure = counts->failure();
    return start<Net_MC_AgainstSituation>(data, context);
}

void TestMcAgainstUpload::wire_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("toTheEnd");
    QTest::addColumn<QString>("text");
    // The part shared by both kinds and both ways of ending. The request is compared as raw text,
    // so the order of the fields and the empty customid count as well.
    const QString head = u"<uid>s&lt;&amp;&gt;1</uid><id>12</id><sys>3</sys><firstletterid>5022</firstletterid>"
                         u"<customid></customid><win>1</win><opp>2</opp>"_s;
    // The counts sent are problems done and problems wrong, not problems right: 2 right and 1
    // wrong give udocnt 3 and uwrongcnt 1.
    QTest::newRow("duel to the end")
        << 1 << true
        << u"<user.CG_UplKsOffline>"_s + head
            + u"<gv>0</gv><udocnt>3</udocnt><uwrongcnt>1</uwrongcnt><uusedtime>35</uusedtime><odocnt>5</odocnt>"
              u"<owrongcnt>1</owrongcnt><ousedtime>40</ousedtime></user.CG_UplKsOffline>"_s;
    // A give-up sends no counts at all.
    QTest::newRow("duel given up") << 1 << false
                                   << u"<user.CG_UplKsOffline>"_s + head + u"<gv>1</gv></user.CG_UplKsOffline>"_s;
    // The kind changes only the name of the request; the fields are those of a duel given up.
    QTest::newRow("match given up") << 2 << false
                                    << u"<user.CG_UplKsOnline>"_s + head + u"<gv>1</gv></user.CG_UplKsOnline>"_s;
}

void TestMcAgainstUpload::wire()
{
    QFETCH(int, kind);
    QFETCH(bool, toTheEnd);
    QFETCH(QString, text);
    V::MC_AgainstType = kind;
    CallCounts *counts = outcome();
    upload(result(toTheEnd, true, 2, 1, 35), counts);
    // Waits for either outcome, since no reply is scripted here and only the text that was sent
    // matters.
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().rawXml, text);
}

void TestMcAgainstUpload::score_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("score");
    // 2 of 3 is 66.67 percent; the fraction is dropped, not rounded up to 67.
    QTest::newRow("2 of 3 cut down") << 2 << 1 << 66;
    QTest::newRow("all right") << 20 << 0 << 100;
    QTest::newRow("none right") << 0 << 5 << 0;
    // No problems done would mean dividing by zero; the score is 0 instead.
    QTest::newRow("no problems") << 0 << 0 << 0;
}

void TestMcAgainstUpload::score()
{
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, score);
    QCOMPARE(Net_MC_AgainstSituation::FunScore(right, wrong), score);
}

void TestMcAgainstUpload::record_data()
{
    QTest::addColumn<Record>("before");
    QTest::addColumn<bool>("toTheEnd");
    QTest::addColumn<bool>("won");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("time");
    QTest::addColumn<Record>("after");
    // 2 right and 1 wrong score 66, which beats the 0 of an unplayed drill type, so the time of 35
    // is stored along with it.
    QTest::newRow("first win sets best and time") << Record{0, 0, 0, 0} << true << true << 2 << 1 << 35
                                                  << Record{1, 0, 66, 35};
    // The best score does not depend on winning. The time belongs to the best score, so it goes
    // from 20 up to 90 together with the new 66.
    QTest::newRow("a loss with a better score")
        << Record{3, 1, 50, 20} << true << false << 2 << 1 << 90 << Record{3, 2, 66, 90};
    // The time of 10 is shorter than 50 but belongs to a score of 66, below the best of 80, so
    // neither figure moves.
    QTest::newRow("lower score keeps best") << Record{3, 1, 80, 50} << true << true << 2 << 1 << 10
                                            << Record{4, 1, 80, 50};
    QTest::newRow("equal score in less time: time only")
        << Record{3, 1, 66, 50} << true << true << 2 << 1 << 35 << Record{4, 1, 66, 35};
    QTest::newRow("equal score in more time") << Record{3, 1, 66, 30} << true << true << 2 << 1 << 35
                                              << Record{4, 1, 66, 30};
    // 4 of 6 is also cut down to 66, so scores are compared after the cut and not by the counts.
    // With score and time both equal only the loss is added.
    QTest::newRow("equal score in equal time") << Record{3, 1, 66, 35} << true << false << 4 << 2 << 35
                                               << Record{3, 2, 66, 35};
    // A give-up counts, but its counts are no score.
    QTest::newRow("given up and won") << Record{3, 1, 50, 60} << false << true << 20 << 0 << 5
                                      << Record{4, 1, 50, 60};
    // 20 right would score 100 in a run to the end; given up, it leaves the best score and its
    // time at 0 and adds just the loss.
    QTest::newRow("given up and lost") << Record{0, 0, 0, 0} << false << false << 20 << 0 << 5
                                       << Record{0, 1, 0, 0};
}

void TestMcAgainstUpload::record()
{
    QFETCH(Record, before);
    QFETCH(bool, toTheEnd);
    QFETCH(bool, won);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, time);
    QFETCH(Record, after);
    setRecord(1, 1, before);
    // Set to loaded beforehand, so that the check at the end can see the accepted upload mark the
    // statistics as out of date.
    Var_Net::Net_M_StatisticsCount_Success = int(LoadState::Loaded);
    m_service->script(u"user.CG_UplKsOffline"_s, StandInReply::success());
    CallCounts *counts = outcome();
    // The record is up to date by the time funsuccess runs.
    auto data = result(toTheEnd, won, right, wrong, time);
    Record seen;
    // Takes the record from inside the callback, because a screen told of the success may read the
    // new figures at once.
    data->funsuccess = [counts, &seen] {
        seen = recordOf(1, 1);
        ++counts->successes;
    };
    data->funfailure = counts->failure();
    start<Net_MC_AgainstSituation>(data);
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    QCOMPARE(counts->successes, 1);
    QCOMPARE(seen, after);
    QCOMPARE(recordOf(1, 1), after);
    // The other drill type of the same unit has to stay untouched, which shows that the record was
    // found by both indexes.
    QCOMPARE(recordOf(1, 0), (Record{0, 0, 0, 0}));
    QCOMPARE(Var_Net::Net_M_StatisticsCount_Success, int(LoadState::NotLoaded));
}

void TestMcAgainstUpload::failureKeepsRecord()
{
    setRecord(1, 1, {3, 1, 50, 60});
    Var_Net::Net_M_StatisticsCount_Success = int(LoadState::Loaded);
    m_service->script(u"user.CG_UplKsOffline"_s, StandInReply::refused(u"busy"_s));
    CallCounts *counts = outcome();
    // A win with 100 in 10 would change the wins, the best score and the time, so a refused upload
    // that was counted anyway would show in three of the four figures.
    upload(result(true, true, 3, 0, 10), counts);
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    QCOMPARE(counts->failures, 1);
    QCOMPARE(recordOf(1, 1), (Record{3, 1, 50, 60}));
    // Nothing changed on the service's side, so the statistics already loaded stay valid.
    QCOMPARE(Var_Net::Net_M_StatisticsCount_Success, int(LoadState::Loaded));
}

void TestMcAgainstUpload::lateAnswerCountsForItsRow()
{
    m_service->script(u"user.CG_UplKsOffline"_s, StandInReply::success());
    CallCounts *counts = outcome();
    upload(result(true, true, 3, 0, 10), counts);
    // Another row and kind chosen while the upload is out.
    V::MC_NowShow_Mold = 1;
    V::MC_NowShow_Practice = 0;
    // The upload has to keep the row and kind it was started with. Were they read again on the
    // answer, the win would land on [1][0].
    V::MC_AgainstType = 2;
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    QCOMPARE(counts->successes, 1);
    QCOMPARE(recordOf(1, 1), (Record{1, 0, 100, 10}));
    QCOMPARE(recordOf(1, 0), (Record{0, 0, 0, 0}));
    QCOMPARE(m_service->requests(u"user.CG_UplKsOnline"_s).size(), 0);
}

void TestMcAgainstUpload::outlivesItsScreen()
{
    m_service->script(u"user.CG_UplKsOffline"_s, StandInReply::success());
    CallCounts *counts = outcome();
    auto *screen = new QObject;
    // The callbacks are expected to stay silent, so there is no call to wait for; the pointer
    // turning null is the sign that the request has ended.
    QPointer<Net_MC_AgainstSituation> sent = upload(result(true, false, 1, 1, 10), counts, screen);
    // The context goes while the upload is still out. The run must count all the same: 1 of 2
    // right is 50, lost, in 10. Only the callbacks, which could reach into the deleted screen, are
    // dropped.
    delete screen;
    QTRY_VERIFY_WITH_TIMEOUT(sent.isNull(), WaitMs);
    QCOMPARE(m_service->requests(u"user.CG_UplKsOffline"_s).size(), 1);
    QCOMPARE(recordOf(1, 1), (Record{0, 1, 50, 10}));
    QCOMPARE(counts->calls(), 0);
}

void TestMcAgainstUpload::drillOutsideListSendsNothing()
{
    // The second unit has drill types 0 and 1, so 2 is one past its end and there is no id to
    // send.
    V::MC_NowShow_Practice = 2;
    CallCounts *counts = outcome();
    upload(result(true, true, 3, 0, 10), counts);
    QTRY_COMPARE_WITH_TIMEOUT(counts->calls(), 1, WaitMs);
    // The caller still hears of it through funfailure, just as with a refused upload, so a screen
    // waiting for an outcome is not left hanging.
    QCOMPARE(counts->failures, 1);
    QVERIFY(allAnswered());
    QCOMPARE(m_service->requests().size(), 0);
}

QUELVA_TEST_MAIN(TestMcAgainstUpload)
#include "tst_mc_against_upload.moc"
