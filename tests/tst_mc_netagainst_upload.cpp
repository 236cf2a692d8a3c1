// The match controller's upload against the stand-in service over loopback:
// the result of each run sent once when the result screen closes, leaving
// that waits for an upload still out, a failed upload told on leaving (sent
// again or left), and the back key while the result screen shows.
#include "MathCount/Face/Face_MC_Against.h"
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"
#include "MathCount/Face/Face_MC_Answer_NetAgainst.h"
#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_MathCount;
constexpr double ShowHeight = 1136;
// Bounds the waits in the helpers. They return pointers, so they can't use the QTRY macros, which
// leave a function without a value; they wait with qWaitFor and return null on a timeout.
constexpr int WaitMs = 5000;
const QString Opponents = u"user.CG_GetOpp"_s;
const QString GetExam = u"user.DX_GetKs"_s;
const QString Upload = u"user.CG_UplKsOnline"_s;

// One unit of two drill types, the second chosen, with its versus record.
void setDrill()
{
    V::FunClearStudyList();
    V::MC_Book_Id = 31;
    V::MC_Book_Sys = 2;
    V::MC_Mold_Num = 1;
    V::MC_Mold_Id = {501};
    V::MC_Mold_Name = {u"第一单元"_s};
    V::MC_Mold_Practice_Num = {2};
    V::MC_Mold_Practice_Id = {{5011, 5012}};
    V::MC_Mold_Practice_Name = {{u"20以内加法"_s, u"20以内减法"_s}};
    // The record lists use the same two indices as the ids. The chosen drill type starts with 4
    // won, 2 lost and a best score of 50 in 90 s, and the tests compare against these figures.
    V::MC_Mold_Practice_VSWinNum = {{0, 4}};
    V::MC_Mold_Practice_VSLoseNum = {{0, 2}};
    V::MC_Mold_Practice_VSBestScore = {{0, 50}};
    V::MC_Mold_Practice_VSBestUseTime = {{0, 90}};
    V::MC_NowShow_Mold = 0;
    V::MC_NowShow_Practice = 1;
    V::MC_AgainstType = 2;
    V::MC_AgainstShow_Y = 0;
}

// With the 4 problems used here each right answer is worth 25 points, so 3 right give the score of
// 75 that the tests expect.
QString problemItems(int count)
{
    QString items;
    for (int i = 0; i < count; ++i)
        items += u"<item><topicid>%1</topicid><dcrb>%2+1=?</dcrb><answer>%3</answer></item>"_s.arg(700 + i)
                     .arg(i)
                     .arg(i + 1);
    return items;
}

// The fields of a run of 4 problems, `wrong` of them wrong, in 30 s, against
// the opponent's 2 wrong of 4 in 100 s.
QStringList completeFields(int win, int wrong)
{
    // Only the win flag and the wrong count vary. The opponent's figures must match the reply
    // scripted in init(), and the 30 s must match the step in endRun(); a change there has to be
    // made here too.
    return {u"uid=session-vs"_s, u"id=31"_s, u"sys=2"_s, u"firstletterid=5012"_s, u"customid="_s,
            u"win=%1"_s.arg(win), u"opp=80"_s, u"gv=0"_s, u"udocnt=4"_s, u"uwrongcnt=%1"_s.arg(wrong),
            u"uusedtime=30"_s, u"odocnt=4"_s, u"owrongcnt=2"_s, u"ousedtime=100"_s};
}

} // namespace

// The tests go through the controller and not through the match alone, because it is the
// controller that uploads, waits and brings back the versus list. It deletes itself when it is
// done, so m_controller has to be checked before use.
class TestMcNetAgainstUpload : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sentOnClose_data();
    void sentOnClose();
    void leavingWaitsForUpload();
    void failedUploadToldOnLeaving_data();
    void failedUploadToldOnLeaving();
    void backKeyWhileResultShows();
    void earlierFailedUploadSentAgain();
    void retryAfterTheWaitGaveUp();

private:
    // Opens the match as the versus list does and plays a run to its result
    // screen, `wrong` problems wrong (or given up).
    Face_MC_Answer_Against_Over *playRun(int wrong, bool giveUp = false);
    // Marks the problems and ends the run on the match on show.
    Face_MC_Answer_Against_Over *endRun(int wrong, bool giveUp);
    // The versus list once shown; the wait for the upload looks at every frame.
    Face_MC_Against *waitForList();

    QPointer<Show_MC_Answer_NetAgainst> m_controller;
    int m_removedLists = 0;
};

void TestMcNetAgainstUpload::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

void TestMcNetAgainstUpload::init()
{
    QVERIFY(startService());
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    Var_Basic::User_Session = u"session-vs"_s;
    Var_Basic::User_NickName = u"小明"_s;
    Var_Net();
    // Set to loaded so that sentOnClose() can see an accepted upload turn it back to not loaded.
    Var_Net::Net_M_StatisticsCount_Success = int(LoadState::Loaded);
    setDrill();
    m_removedLists = 0;
    // This opponent has 2 wrong of 4 in 100 s, so a player with 2 wrong in 30 s wins on time.
    m_service->script(Opponents, StandInReply::success(u"<item><uid>80</uid><sex>1</sex><nickname>小刚</nickname>"
                                                       "<docnt>4</docnt><wrongcnt>2</wrongcnt>"
                                                       "<usedtime>100</usedtime></item>"_s));
    m_service->script(GetExam, StandInReply::success(problemItems(4)));
    // Uploads are accepted unless a test scripts something else before the result screen closes.
    m_service->script(Upload, StandInReply::success());
}

void TestMcNetAgainstUpload::cleanup()
{
    Show_Loading::FunRemove();
    // The shown screen is removed through its own remover while the stage and the service still
    // exist.
    if (Show_Face::sprite_Show && Show_Face::fun_Show_Remove)
        Show_Face::fun_Show_Remove();
    tearDownStage();
    stopService();
    V::FunClearStudyList();
}

// Returns null if the opponents or the problems don't arrive in time, so callers check the result
// before using it. The taps come after the problems are in, because an earlier choice would leave
// the chooser open and the start button out of reach.
Face_MC_Answer_Against_Over *TestMcNetAgainstUpload::playRun(int wrong, bool giveUp)
{
    m_controller = new Show_MC_Answer_NetAgainst([this] { ++m_removedLists; }, Face_Parents::sprite_Parents);
    // The controller is checked on each try, since a failed load of the opponents makes it delete
    // itself during the wait.
    if (!QTest::qWaitFor([this] { return m_controller && m_controller->sprite_Answer; }, WaitMs))
        return nullptr;
    Face_MC_Answer_NetAgainst *match = m_controller->sprite_Answer;
    if (!QTest::qWaitFor([match] { return match->int_HasGet_Exam == 1; }, WaitMs))
        return nullptr;
    tap(match->part(u"mc_StartChoose.mc_Choose.btn_Choose0"_s));
    tap(match->part(u"mc_Start.mc_Start.btn_Start"_s));
    return endRun(wrong, giveUp);
}

// Neither chooses an opponent nor presses start, so it serves the first run as well as a rematch,
// which begins at once. Each run is given 30 s, which is why the uploads report that time for
// both.
Face_MC_Answer_Against_Over *TestMcNetAgainstUpload::endRun(int wrong, bool giveUp)
{
    Face_MC_Answer_NetAgainst *match = m_controller ? m_controller->sprite_Answer.data() : nullptr;
    if (!match)
        return nullptr;
    m_clock->advance(30000);
    if (giveUp) {
        tap(match->part(u"btn_Lose"_s));
    } else {
        for (int i = 0; i < match->int_Exam_Num; ++i)
            match->arr_Exam_Result[i] = i < wrong ? 2 : 1;
        match->int_Now_Exam = match->int_Exam_Num;
        match->FunAnswerOver();
    }
    return match->sprite_AgainstOver;
}

Face_MC_Against *TestMcNetAgainstUpload::waitForList()
{
    if (!QTest::qWaitFor([this] {
            // Waiting alone draws no frames, so the stage is stepped on each try; without that the
            // wait for the upload would not go on. The cast gives null while the match is still
            // the screen on show.
            TestSupport::frames(m_stage.get());
            return qobject_cast<Face_MC_Against *>(Show_Face::sprite_Show.data()) != nullptr;
        }, WaitMs))
        return nullptr;
    return qobject_cast<Face_MC_Against *>(Show_Face::sprite_Show.data());
}

void TestMcNetAgainstUpload::sentOnClose_data()
{
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("giveUp");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<int>>("record");

    // Wins, losses, best score and its time afterwards.
    QTest::newRow("as many wrong, faster: won") << 2 << false << completeFields(1, 2) << QList<int>{5, 2, 50, 30};
    // 3 right of 4 is 75, which beats 50, and the time of the new best is stored with it.
    QTest::newRow("one wrong: a new best") << 1 << false << completeFields(1, 1) << QList<int>{5, 2, 75, 30};
    // 1 right of 4 is 25, so the best score and its time stay as they were and only the losses
    // grow, from 2 to 3.
    QTest::newRow("more wrong: lost") << 3 << false << completeFields(0, 3) << QList<int>{4, 3, 50, 90};
    // Giving up counts as a loss, but the request ends after gv=1: no numbers done or wrong and no
    // times are sent.
    QTest::newRow("given up: no counts")
        << 0 << true
        << QStringList{u"uid=session-vs"_s, u"id=31"_s,    u"sys=2"_s, u"firstletterid=5012"_s,
                       u"customid="_s,      u"win=0"_s,    u"opp=80"_s, u"gv=1"_s}
        << QList<int>{4, 3, 50, 90};
}

void TestMcNetAgainstUpload::sentOnClose()
{
    QFETCH(int, wrong);
    QFETCH(bool, giveUp);
    QFETCH(QStringList, fields);
    QFETCH(QList<int>, record);
    // The delay keeps the upload out long enough to look at the state in between and to send the
    // late events.
    m_service->script(Upload, StandInReply::success().delayed(200));
    QPointer<Face_MC_Answer_Against_Over> over = playRun(wrong, giveUp);
    QVERIFY(over);
    QCOMPARE(m_removedLists, 1);

    // "再次挑战": the result goes up, and the match goes on.
    tap(over->btn_Again);
    QVERIFY(!m_controller->sprite_Answer->sprite_AgainstOver);
    // 1 means an upload is still out; it goes back to 0 once the service has answered.
    QCOMPARE(m_controller->int_HasUp_AnswerResult, 1);
    // The closed screen's late events, while the upload is out, hand
    // nothing up again.
    if (over) {
        over->dispatchEvent(u"FunAnswerAgain"_s);
        over->dispatchEvent(u"FunExit"_s);
    }
    QVERIFY(qobject_cast<Face_MC_Answer_NetAgainst *>(Show_Face::sprite_Show.data()));
    QTRY_COMPARE(m_service->requests(Upload).size(), 1);
    // The versus record changes when the upload is accepted, so the figures can be compared only
    // after this has returned to 0.
    QTRY_COMPARE(m_controller->int_HasUp_AnswerResult, 0);
    QCOMPARE(TestSupport::fieldLines(m_service->requests(Upload).first()), fields);
    QCOMPARE(QList<int>({V::MC_Mold_Practice_VSWinNum.at(0).at(1), V::MC_Mold_Practice_VSLoseNum.at(0).at(1),
                         V::MC_Mold_Practice_VSBestScore.at(0).at(1), V::MC_Mold_Practice_VSBestUseTime.at(0).at(1)}),
             record);
    QCOMPARE(Var_Net::Net_M_StatisticsCount_Success, int(LoadState::NotLoaded));
    QVERIFY(qobject_cast<Face_MC_Answer_NetAgainst *>(Show_Face::sprite_Show.data()));

    // The rematch's own result goes up once more, then the list shows.
    over = endRun(0, false);
    QVERIFY(over);
    tap(over->btn_Yes);
    QVERIFY(waitForList());
    QTRY_VERIFY(!m_controller);
    const QList<RecordedRequest> sent = m_service->requests(Upload);
    // One request for each run. The late events sent to the closed screen would have made it more.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(TestSupport::fieldLines(sent.last()), completeFields(1, 0));
    QCOMPARE(V::MC_Mold_Practice_VSBestScore.at(0).at(1), 100);
}

void TestMcNetAgainstUpload::leavingWaitsForUpload()
{
    // Holds the upload back so that the match is left while it is still out.
    m_service->script(Upload, StandInReply::success().delayed(300));
    QPointer<Face_MC_Answer_Against_Over> over = playRun(1);
    QVERIFY(over);
    QPointer<Face_MC_Answer_NetAgainst> match = m_controller->sprite_Answer;
    tap(over->btn_Yes);
    QCOMPARE(Show_Loading::caption(), u"上传答题结果..."_s);
    // The match stays on show under the loading layer until the answer is in; only then does the
    // list replace it.
    QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(match.data()));
    QVERIFY(waitForList());
    QTRY_VERIFY(!match);
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(m_service->requests(Upload).size(), 1);
    // Accepted before the list was built: it shows the new figures.
    QCOMPARE(V::MC_Mold_Practice_VSWinNum.at(0).at(1), 5);
}

void TestMcNetAgainstUpload::failedUploadToldOnLeaving_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("sent again") << true;
    QTest::newRow("left") << false;
}

void TestMcNetAgainstUpload::failedUploadToldOnLeaving()
{
    QFETCH(bool, retry);
    // Each upload is refused from here on, until the script is changed below.
    m_service->script(Upload, StandInReply::refused(u"busy"_s));
    QPointer<Face_MC_Answer_Against_Over> over = playRun(1);
    QVERIFY(over);
    QPointer<Face_MC_Answer_NetAgainst> match = m_controller->sprite_Answer;
    tap(over->btn_Yes);

    QPointer<Face_Tips> tips;
    // The notice comes up from the wait that looks at each frame, so the stage has to be stepped
    // while looking for it.
    QVERIFY(QTest::qWaitFor([&] {
        TestSupport::frames(m_stage.get());
        return bool(tips = shownTips(match));
    }, WaitMs));
    QVERIFY(!Show_Loading::isShown());
    QCOMPARE(tips->str_Tips, u"答题结果上传失败，是否重新上传？"_s);
    QCOMPARE(tips->arr_Btn_Name, QStringList({u"重  试"_s, u"离  开"_s}));
    QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(match.data()));
    // A refused upload must not count: the wins stay at 4.
    QCOMPARE(V::MC_Mold_Practice_VSWinNum.at(0).at(1), 4);

    // The service accepts again before a button is pressed, so the retry succeeds. In the row that
    // leaves, nothing may use this.
    m_service->script(Upload, StandInReply::success());
    pressTipsButton(tips, retry ? 0 : 1);
    QVERIFY(waitForList());
    QTRY_VERIFY(!match);
    const QList<RecordedRequest> sent = m_service->requests(Upload);
    QCOMPARE(sent.size(), retry ? 2 : 1);
    // The retry repeats the same fields. In the row that leaves, the last request is the first and
    // only one.
    QCOMPARE(TestSupport::fieldLines(sent.last()), completeFields(1, 1));
    // Only the accepted retry counts the win and the new best; leaving gives the result up and
    // keeps 4 and 50.
    QCOMPARE(V::MC_Mold_Practice_VSWinNum.at(0).at(1), retry ? 5 : 4);
    QCOMPARE(V::MC_Mold_Practice_VSBestScore.at(0).at(1), retry ? 75 : 50);
}

void TestMcNetAgainstUpload::backKeyWhileResultShows()
{
    QPointer<Face_MC_Answer_Against_Over> over = playRun(0);
    QVERIFY(over);
    // Pressed twice, as a single ignored press could hide a second one that closes the screen.
    // Nothing may be uploaded either, since the result goes up when the result screen closes.
    m_key->press();
    m_key->press();
    QVERIFY(over && over->isVisible());
    QCOMPARE(m_controller->sprite_Answer->sprite_AgainstOver.data(), over.data());
    QCOMPARE(m_controller->int_HasUp_AnswerResult, 0);
    QVERIFY(qobject_cast<Face_MC_Answer_NetAgainst *>(Show_Face::sprite_Show.data()));

    // Once it has closed, the back key leaves again.
    tap(over->btn_Again);
    QTRY_COMPARE(m_service->requests(Upload).size(), 1);
    QTRY_COMPARE(m_controller->int_HasUp_AnswerResult, 0);
    m_key->press();
    QVERIFY(waitForList());
    // Still one request: leaving an unfinished rematch uploads no result of its own.
    QCOMPARE(m_service->requests(Upload).size(), 1);
}

void TestMcNetAgainstUpload::earlierFailedUploadSentAgain()
{
    // A give-up's upload, refused after the rematch's has been accepted.
    m_service->scriptOnce(Upload, StandInReply::refused(u"busy"_s).delayed(400));
    QPointer<Face_MC_Answer_Against_Over> over = playRun(0, true);
    QVERIFY(over);
    QPointer<Face_MC_Answer_NetAgainst> match = m_controller->sprite_Answer;
    tap(over->btn_Again);
    over = endRun(0, false);
    QVERIFY(over);
    tap(over->btn_Yes);

    QPointer<Face_Tips> tips;
    QVERIFY(QTest::qWaitFor([&] {
        TestSupport::frames(m_stage.get());
        // Ends as well when the match is gone, so a list shown without the notice fails at the
        // next check and not by running into the timeout.
        return !match || (tips = shownTips(match));
    }, WaitMs));
    // Told before the versus list shows.
    QVERIFY(match);
    QVERIFY(tips);
    QList<RecordedRequest> sent = m_service->requests(Upload);
    // Two requests so far: the give-up at index 0 and the rematch at index 1.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(TestSupport::fieldLines(sent.at(1)), completeFields(1, 0));
    // Only the run that was accepted has counted.
    QCOMPARE(V::MC_Mold_Practice_VSWinNum.at(0).at(1), 5);
    QCOMPARE(V::MC_Mold_Practice_VSLoseNum.at(0).at(1), 2);

    // The retry sends the refused give-up, not the accepted run.
    pressTipsButton(tips, 0);
    QVERIFY(waitForList());
    sent = m_service->requests(Upload);
    QCOMPARE(sent.size(), 3);
    QCOMPARE(TestSupport::fieldLines(sent.at(2)), TestSupport::fieldLines(sent.at(0)));
    QVERIFY(TestSupport::fieldLines(sent.at(2)).contains(u"gv=1"_s));
    // The win of the rematch isn't counted a second time, while the give-up now adds its loss: 5
    // won, 3 lost.
    QCOMPARE(V::MC_Mold_Practice_VSWinNum.at(0).at(1), 5);
    QCOMPARE(V::MC_Mold_Practice_VSLoseNum.at(0).at(1), 3);
}

void TestMcNetAgainstUpload::retryAfterTheWaitGaveUp()
{
    m_service->script(Upload, StandInReply::success().delayed(300));
    QPointer<Face_MC_Answer_Against_Over> over = playRun(1);
    QVERIFY(over);
    QPointer<Face_MC_Answer_NetAgainst> match = m_controller->sprite_Answer;
    tap(over->btn_Yes);
    QVERIFY(Show_Loading::isShown());
    // The wait's bound passes before the upload answers.
    m_clock->advance(quint32(LoadStateGate::waitBoundMs() + 1));
    QPointer<Face_Tips> tips = shownTips(match);
    QVERIFY(tips);
    QVERIFY(!Show_Loading::isShown());

    // "重  试" waits for the upload still out instead of telling it again.
    pressTipsButton(tips, 0);
    QCOMPARE(Show_Loading::caption(), u"上传答题结果..."_s);
    QVERIFY(!shownTips(match));
    QVERIFY(waitForList());
    // A single request shows that the retry sent nothing new; a second one could have counted the
    // same win twice.
    QCOMPARE(m_service->requests(Upload).size(), 1);
    QCOMPARE(V::MC_Mold_Practice_VSWinNum.at(0).at(1), 5);
}

QUELVA_TEST_MAIN(TestMcNetAgainstUpload)
#include "tst_mc_netagainst_upload.moc"
