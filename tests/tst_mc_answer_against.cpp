// The local duel on a stage against the stand-in service: getting ready
// before and after the problems are in, the countdown's last frame, each
// player's judging into his own marks, a give-up with its upload, late
// judgements of an ended run, the rematch and leaving through the emblem.
#include "MathCount/Face/Face_MC_Against.h"
#include "MathCount/Face/Face_MC_Answer_Against.h"
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"
#include "MathCount/Face/Face_MC_HandWriting_Against.h"
#include "MathCount/Show/Show_MC_Answer_Against.h"
#include "MathCount/Var_MathCount.h"
#include "common/Settings.h"
#include "Public/Ass/Ass_Discern.h"
#include "Public/Face/FaceEvent.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Net.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QPointingDevice>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

using V = Var_MathCount;
using Duel = Face_MC_Answer_Against;
constexpr double ShowHeight = 1136;
const QString ExamTag = QStringLiteral("user.DX_GetKs");
const QString RecognizerPath = StandInService::recognizerPath();

QString items(int count)
{
    QString xml;
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral("<item><topicid>%1</topicid><dcrb>%2+1=?</dcrb><answer>%3</answer></item>")
                   .arg(700 + i)
                   .arg(i)
                   .arg(i + 1);
    return xml;
}

void setStudyList()
{
    V::FunClearStudyList();
    V::MC_Mold_Num = 1;
    V::MC_Mold_Id = {501};
    V::MC_Mold_Name = {QStringLiteral("第一单元")};
    V::MC_Mold_Practice_Num = {1};
    V::MC_Mold_Practice_Id = {{5011}};
    V::MC_Mold_Practice_Name = {{QStringLiteral("20以内加法")}};
    V::MC_Mold_Practice_VSWinNum = {{0}};
    V::MC_Mold_Practice_VSLoseNum = {{0}};
    V::MC_Mold_Practice_VSBestScore = {{0}};
    V::MC_Mold_Practice_VSBestUseTime = {{0}};
    V::MC_NowShow_Mold = 0;
    V::MC_NowShow_Practice = 0;
    V::MC_AgainstType = 1;
}

// A tall stroke whose recorded points make the stroke text the stand-in is
// scripted with.
QList<int> stroke(int x)
{
    return {x, 100, x, 150, x, 200};
}

StandInReply read(const QString &candidates)
{
    return StandInReply::raw(TestSupport::recognizerReply(candidates), "text/plain");
}

} // namespace

class TestMcAnswerAgainst : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readyBeforeProblemsWaitsUnderOverlay();
    void countdownStartsRun();
    void eachPlayerJudgedApart();
    void turnedMarkGoesUp();
    void giveUpOnTheWire();
    void refusedEarlierRunSentAgain();
    void fingersReachTheirPads();
    void recogniserNeverAnswers();
    void giveUp_data();
    void giveUp();
    void lateJudgementAfterGiveUp();
    void rematchNewOrder();
    void exitDialog();
    void noProblems_data();
    void noProblems();
    void previousProblem();
    void leavingWaitsForGiveUpUpload();
    void backKey_data();
    void backKey();

private:
    Duel *startDuel();
    // Through the chooser and both ready buttons to a running duel.
    void startRun(Duel *duel);
    MovieClip *farCountdown(Duel *duel) const { return duel->part<MovieClip>(QStringLiteral("mc_Countdown.mc_Countdown0")); }
    int uploads() const;
    // 1 once the duel has left: the versus list is on show in its place.
    static int versusLists() { return qobject_cast<Face_MC_Against *>(Show_Face::sprite_Show.data()) ? 1 : 0; }
    int recognitions() const;
    // A stroke through the pad's handlers: the press, then the moves.
    static void write(Face_MC_HandWriting_Against *pad, const QList<int> &points);
};

void TestMcAnswerAgainst::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

void TestMcAnswerAgainst::init()
{
    QVERIFY(startService());
    setUpStage(ShowHeight);
    // The device as wide in pixels as the canvas.
    Var_Basic::Screen_Show_Width = 640;
    Var_Basic::Screen_Parents_Width = 640;
    Show_Loading::FunInit(ShowHeight);
    Var_Basic::User_Session = QStringLiteral("session-duel");
    Var_Basic::User_NickName = QStringLiteral("小明");
    Var_Net();
    setStudyList();
    m_service->script(ExamTag, StandInReply::success(items(3)));
}

void TestMcAnswerAgainst::cleanup()
{
    Show_Loading::FunRemove();
    if (Show_Face::sprite_Show && Show_Face::fun_Show_Remove)
        Show_Face::fun_Show_Remove();
    tearDownStage();
    stopService();
    V::FunClearStudyList();
}

Duel *TestMcAnswerAgainst::startDuel()
{
    new Show_MC_Answer_Against([] {}, Face_Parents::sprite_Parents);
    return qobject_cast<Duel *>(Show_Face::sprite_Show.data());
}

void TestMcAnswerAgainst::startRun(Duel *duel)
{
    QTRY_COMPARE(duel->int_HasGet_Exam, 1);
    duel->ChooseBtn(2);
    duel->StartBtn(Duel::User);
    duel->StartBtn(Duel::Against);
    MovieClip *clip = farCountdown(duel);
    QVERIFY(clip);
    while (clip->isPlaying())
        m_stage->advanceFrame();
    QVERIFY(duel->FunNowExam(Duel::User) == 0);
}

int TestMcAnswerAgainst::uploads() const
{
    int n = 0;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.tag == QLatin1String("user.CG_UplKsOffline"))
            ++n;
    }
    return n;
}

int TestMcAnswerAgainst::recognitions() const
{
    int n = 0;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.path == RecognizerPath)
            ++n;
    }
    return n;
}

void TestMcAnswerAgainst::write(Face_MC_HandWriting_Against *pad, const QList<int> &points)
{
    pad->HandWritingMouseDown(QPointF(points.at(0), points.at(1)));
    for (qsizetype i = 2; i + 1 < points.size(); i += 2)
        pad->HandWritingMouseMove(QPointF(points.at(i), points.at(i + 1)));
    pad->HandWritingMouseUp();
}

void TestMcAnswerAgainst::readyBeforeProblemsWaitsUnderOverlay()
{
    m_service->script(ExamTag, StandInReply::success(items(3)).delayed(300));
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    duel->ChooseBtn(0);
    QCOMPARE(duel->part<TextField>(QStringLiteral("mc_Against.txt_Name"))->text(), QStringLiteral("男同学"));
    duel->StartBtn(Duel::User);
    // One ready button only plays its half's waiting clip.
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(duel->part(QStringLiteral("mc_User.mc_StartWaiting"))->isVisible());
    duel->StartBtn(Duel::Against);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QString::fromUtf8(Duel::LoadingText));
    QVERIFY(!duel->part(QStringLiteral("mc_Countdown"))->isVisible());
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(duel->part(QStringLiteral("mc_Countdown"))->isVisible());
    QVERIFY(farCountdown(duel)->isPlaying());
}

void TestMcAnswerAgainst::countdownStartsRun()
{
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    QTRY_COMPARE(duel->int_HasGet_Exam, 1);
    duel->ChooseBtn(1);
    duel->StartBtn(Duel::User);
    duel->StartBtn(Duel::Against);
    MovieClip *clip = farCountdown(duel);
    int frames = 0;
    while (clip->isPlaying() && frames < 100) {
        QVERIFY(duel->part(QStringLiteral("mc_User.mc_OverBack"))->isVisible());
        m_stage->advanceFrame();
        ++frames;
    }
    // From frame 2 to frame 53, then back to frame 1 and the halves open.
    QCOMPARE(frames, Duel::CountdownStartFrame - 2);
    QCOMPARE(clip->currentFrame(), 1);
    QVERIFY(!duel->part(QStringLiteral("mc_Countdown"))->isVisible());
    for (const QString &half : {QStringLiteral("mc_User"), QStringLiteral("mc_Against")})
        QVERIFY(!duel->part(half + QStringLiteral(".mc_OverBack"))->isVisible());
    QCOMPARE(duel->part<MovieClip>(QStringLiteral("mc_VS"))->currentFrame(), 1);
}

// Each player's answers go to his own marks, through his own judge; the run
// ends, once, when both last judgements are back.
void TestMcAnswerAgainst::eachPlayerJudgedApart()
{
    m_service->script(ExamTag, StandInReply::success(items(1)));
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    QCOMPARE(duel->arr_Exam_Answer, QStringList{QStringLiteral("1")});
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({stroke(100).mid(2)}), read(QStringLiteral("1")));
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({stroke(300).mid(2)}), read(QStringLiteral("7")));
    int handedUp = 0;
    duel->addEventListener(FaceEvent::FunUpData, [&handedUp](Event &) { ++handedUp; });
    for (int player : {int(Duel::User), int(Duel::Against)}) {
        Face_MC_HandWriting_Against *pad = duel->pad(player);
        QVERIFY(pad);
        write(pad, stroke(player == Duel::User ? 100 : 300));
        duel->NextBtn(player);
        // Past the last problem a second tap hands nothing in.
        duel->NextBtn(player);
    }
    QTRY_VERIFY(duel->sprite_AnswerOver);
    QCOMPARE(duel->arr_Exam_UserResult, QList<int>{1});
    QCOMPARE(duel->arr_Exam_AgainstResult, QList<int>{2});
    const AgainstResultData &record = *duel->obj_Result_Data;
    QCOMPARE(record.entertype, 1);
    QCOMPARE(record.challengeresult, 1);
    QCOMPARE(record.userrightnum, 1);
    QCOMPARE(record.againstwrongnum, 1);
    QCOMPARE(recognitions(), 2);
    // Nothing goes up before the result screen closes.
    QCOMPARE(handedUp, 0);
    duel->sprite_AnswerOver->dispatchEvent(FaceEvent::FunExit);
    QCOMPARE(handedUp, 1);
}

// A whole duel to its result screen: the opponent's wrong mark turned right
// there, confirmed, and the recounted result on the wire.
void TestMcAnswerAgainst::turnedMarkGoesUp()
{
    m_service->script(ExamTag, StandInReply::success(items(1)));
    m_service->script(QStringLiteral("user.CG_UplKsOffline"), StandInReply::success());
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({stroke(100).mid(2)}), read(QStringLiteral("1")));
    m_service->scriptStrokes(Ass_Discern::FunStrokeText({stroke(300).mid(2)}), read(QStringLiteral("7")));
    for (int player : {int(Duel::User), int(Duel::Against)}) {
        write(duel->pad(player), stroke(player == Duel::User ? 100 : 300));
        duel->NextBtn(player);
    }
    QTRY_VERIFY(duel->sprite_AnswerOver);
    QPointer<Face_MC_Answer_Against_Over> over = duel->sprite_AnswerOver;
    QCOMPARE(over->int_Against_WrongNum, 1);
    tap(over->part(QStringLiteral("mc_Result.btn_Against")));
    QVERIFY(over->arr_Against_Movie.value(0));
    tap(over->arr_Against_Movie.value(0));
    tap(over->part(QStringLiteral("mc_Against_Result.btn_Yes")));
    QCOMPARE(over->int_Against_WrongNum, 0);
    QCOMPARE(over->int_Against_RightNum, 1);
    over->dispatchEvent(FaceEvent::FunExit);
    QTRY_COMPARE(uploads(), 1);
    QVERIFY(TestSupport::endExchanges(5000));
    QStringList sent;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.tag == QLatin1String("user.CG_UplKsOffline"))
            sent = TestSupport::fieldLines(request);
    }
    // Both right in no time apart: a win for the near player.
    QCOMPARE(sent.mid(5), (QStringList{QStringLiteral("win=1"), QStringLiteral("opp=2"), QStringLiteral("gv=0"),
                                       QStringLiteral("udocnt=1"), QStringLiteral("uwrongcnt=0"),
                                       sent.value(10), QStringLiteral("odocnt=1"), QStringLiteral("owrongcnt=0"),
                                       sent.value(13)}));
    QVERIFY(sent.value(10).startsWith(QLatin1String("uusedtime=")));
    QVERIFY(sent.value(13).startsWith(QLatin1String("ousedtime=")));
    // Counted in the drill type's versus record once the service took it.
    QTRY_COMPARE(V::MC_Mold_Practice_VSWinNum.value(V::MC_NowShow_Mold).value(V::MC_NowShow_Practice), 1);
}

// A give-up goes up with the loser's side and no counts.
void TestMcAnswerAgainst::giveUpOnTheWire()
{
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    duel->LoseBtn(Duel::User);
    QTRY_COMPARE(uploads(), 1);
    QVERIFY(TestSupport::endExchanges(5000));
    QStringList sent;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.tag == QLatin1String("user.CG_UplKsOffline"))
            sent = TestSupport::fieldLines(request);
    }
    QCOMPARE(sent.mid(5), (QStringList{QStringLiteral("win=0"), QStringLiteral("opp=2"), QStringLiteral("gv=1")}));
}

// Both players write at once on the real view: each pad records its own
// finger where the display tree has it, upright for its writer.
void TestMcAnswerAgainst::fingersReachTheirPads()
{
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    QGraphicsView *view = m_stage->view();
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    Face_MC_HandWriting_Against *nearPad = duel->pad(Duel::User);
    Face_MC_HandWriting_Against *farPad = duel->pad(Duel::Against);
    // Near the top of each pad window as its writer sees it: the test
    // screen is 800 pixels high, and touches below it reach no window.
    const QPointF nearFrom = nearPad->sprite_HandWriting->localToStage(QPointF(100, 20));
    const QPointF nearTo = nearPad->sprite_HandWriting->localToStage(QPointF(120, 60));
    const QPointF farFrom = farPad->sprite_HandWriting->localToStage(QPointF(100, 20));
    const QPointF farTo = farPad->sprite_HandWriting->localToStage(QPointF(120, 60));
    QWidget *vp = view->viewport();
    QTest::touchEvent(vp, screen.get()).press(0, nearFrom.toPoint()).press(1, farFrom.toPoint());
    QTest::touchEvent(vp, screen.get()).move(0, nearTo.toPoint()).move(1, farTo.toPoint());
    QTest::touchEvent(vp, screen.get()).release(0, nearTo.toPoint()).release(1, farTo.toPoint());
    for (Face_MC_HandWriting_Against *pad : {nearPad, farPad}) {
        QCOMPARE(pad->int_Gestures_Num, 1);
        QCOMPARE(pad->int_Write_NumberNum, 1);
        const QList<int> points = pad->arr_Write_NumberGestures.value(0).value(0);
        QCOMPARE(points.size(), 2);
        // Device pixels are whole: a unit either way.
        QVERIFY2(qAbs(points.at(0) - 120) <= 1 && qAbs(points.at(1) - 60) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(points.at(0)).arg(points.at(1))));
    }
}

// A recogniser that never answers holds nobody up: each last answer counts
// as a failed recognition after the recogniser's wait, and the run ends.
void TestMcAnswerAgainst::recogniserNeverAnswers()
{
    const Settings saved = Settings::current();
    Settings quick = saved;
    quick.recognizerTimeoutMs = 200;
    Settings::setCurrent(quick);
    const auto restore = qScopeGuard([saved] { Settings::setCurrent(saved); });
    m_service->script(ExamTag, StandInReply::success(items(1)));
    m_service->scriptPath(RecognizerPath, StandInReply::neverAnswer());
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    for (int player : {int(Duel::User), int(Duel::Against)}) {
        write(duel->pad(player), stroke(100));
        duel->NextBtn(player);
    }
    QTRY_VERIFY(duel->sprite_AnswerOver);
    QCOMPARE(duel->arr_Exam_UserResult, QList<int>{2});
    QCOMPARE(duel->arr_Exam_AgainstResult, QList<int>{2});
    // Equal wrong counts and equal times go to the near player.
    QCOMPARE(duel->obj_Result_Data->challengeresult, 1);
}

void TestMcAnswerAgainst::giveUp_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("win");
    QTest::newRow("the far player gives up") << int(Duel::Against) << 1;
    QTest::newRow("the near player gives up") << int(Duel::User) << 0;
}

void TestMcAnswerAgainst::giveUp()
{
    QFETCH(int, player);
    QFETCH(int, win);
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    duel->LoseBtn(player);
    QCOMPARE(duel->int_HasOver, 1);
    QVERIFY(duel->sprite_AnswerOver);
    const AgainstResultData &record = *duel->obj_Result_Data;
    QCOMPARE(record.entertype, 0);
    QCOMPARE(record.againsttype, 2);
    QCOMPARE(record.againstname, QStringLiteral("爸爸"));
    QCOMPARE(record.challengeresult, win);
    // A second tap ends nothing twice.
    QPointer<Face_MC_Answer_Against_Over> over = duel->sprite_AnswerOver;
    duel->LoseBtn(player == Duel::User ? Duel::Against : Duel::User);
    QCOMPARE(duel->sprite_AnswerOver, over);
    QCOMPARE(duel->obj_Result_Data->challengeresult, win);
}

// Judgements still out when the run ends neither mark nor finish anyone.
void TestMcAnswerAgainst::lateJudgementAfterGiveUp()
{
    m_service->scriptPath(RecognizerPath, StandInReply::success().delayed(200));
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    const int n = duel->int_Exam_Num;
    for (int i = 0; i < n; ++i)
        duel->judge(Duel::User)->FunJugeWritingAnswerResult(i, 1, {{stroke(100)}});
    QCOMPARE(duel->judge(Duel::User)->judgementsOut(), n);
    duel->LoseBtn(Duel::Against);
    QCOMPARE(duel->judge(Duel::User)->judgementsOut(), 0);
    QPointer<Face_MC_Answer_Against_Over> over = duel->sprite_AnswerOver;
    QVERIFY(over);
    // A rematch must not take the old run's replies either.
    over->dispatchEvent(FaceEvent::FunAnswerAgain);
    QVERIFY(TestSupport::endExchanges(5000));
    QCOMPARE(duel->arr_Exam_UserResult, QList<int>(n, 0));
    QVERIFY(!duel->FunHasFinished(Duel::User));
    QVERIFY(!duel->sprite_AnswerOver);
    QCOMPARE(duel->int_HasOver, 0);
}

void TestMcAnswerAgainst::rematchNewOrder()
{
    m_service->script(ExamTag, StandInReply::success(items(8)));
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    const QList<int> firstOrder = duel->arr_Exam_Id;
    QCOMPARE(firstOrder.size(), 8);
    duel->LoseBtn(Duel::User);
    QVERIFY(duel->sprite_AnswerOver);
    duel->sprite_AnswerOver->dispatchEvent(FaceEvent::FunAnswerAgain);
    QVERIFY(!duel->sprite_AnswerOver);
    QCOMPARE(duel->int_HasOver, 0);
    QCOMPARE(duel->int_Against_Type, 2);
    QVERIFY(!duel->part(QStringLiteral("mc_Start"))->isVisible());
    QVERIFY(duel->part(QStringLiteral("mc_User.btn_Start"))->isVisible());
    QCOMPARE(duel->part<MovieClip>(QStringLiteral("mc_VS"))->currentFrame(), 2);
    QList<int> sorted = duel->arr_Exam_Id;
    std::sort(sorted.begin(), sorted.end());
    QList<int> sortedFirst = firstOrder;
    std::sort(sortedFirst.begin(), sortedFirst.end());
    QCOMPARE(sorted, sortedFirst);
    QCOMPARE(duel->arr_Exam_UserResult, QList<int>(8, 0));
}

void TestMcAnswerAgainst::exitDialog()
{
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    duel->VsBtn();
    QVERIFY(duel->sprite_Tips);
    QCOMPARE(duel->sprite_Tips->str_Tips, QString::fromUtf8(Duel::ExitTips));
    pressTipsButton(duel->sprite_Tips, 1);
    QVERIFY(!duel->sprite_Tips);
    QCOMPARE(versusLists(), 0);
    QCOMPARE(duel->int_HasOver, 0);

    duel->VsBtn();
    pressTipsButton(duel->sprite_Tips, 0);
    QCOMPARE(versusLists(), 1);
    // Leaving this way uploads nothing.
    QCOMPARE(uploads(), 0);
}

void TestMcAnswerAgainst::noProblems_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::addColumn<bool>("questionOpen");
    QTest::newRow("refused") << StandInReply::refused(QStringLiteral("busy")) << false;
    QTest::newRow("empty set") << StandInReply::success() << false;
    // The fetch fails while the exit question is open over the halves.
    QTest::newRow("refused under the exit question") << StandInReply::refused(QStringLiteral("busy")) << true;
}

void TestMcAnswerAgainst::noProblems()
{
    QFETCH(StandInReply, reply);
    QFETCH(bool, questionOpen);
    m_service->script(ExamTag, reply.delayed(200));
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    duel->ChooseBtn(3);
    if (questionOpen) {
        duel->VsBtn();
        QVERIFY(duel->sprite_Tips);
    }
    QTRY_COMPARE(duel->int_HasGet_Exam, 1);
    QVERIFY(duel->sprite_Tips);
    QCOMPARE(duel->sprite_Tips->str_Tips, QString::fromUtf8(Duel::EmptySetTips));
    pressTipsButton(duel->sprite_Tips, 0);
    QCOMPARE(versusLists(), 1);
    QCOMPARE(uploads(), 0);
}

// The previous button makes the problem before current again, unmarked and
// without a picture; on the first problem there is none.
void TestMcAnswerAgainst::previousProblem()
{
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    const auto upShown = [&duel](int player) {
        return duel->part(player == Duel::User ? QStringLiteral("mc_User.mc_UpBtn") : QStringLiteral("mc_Against.mc_UpBtn"))
            ->isVisible();
    };
    QVERIFY(!upShown(Duel::Against));
    write(duel->pad(Duel::Against), stroke(100));
    duel->NextBtn(Duel::Against);
    QCOMPARE(duel->FunNowExam(Duel::Against), 1);
    QVERIFY(upShown(Duel::Against));
    QVERIFY(!duel->arr_Exam_AgainstPicture.at(0).isNull());
    // The other half stays where it was.
    QCOMPARE(duel->FunNowExam(Duel::User), 0);
    QVERIFY(!upShown(Duel::User));

    duel->UpBtn(Duel::Against);
    QCOMPARE(duel->FunNowExam(Duel::Against), 0);
    QCOMPARE(duel->arr_Exam_AgainstResult.at(0), 0);
    QVERIFY(duel->arr_Exam_AgainstPicture.at(0).isNull());
    QVERIFY(!upShown(Duel::Against));
    QCOMPARE(duel->part<TextField>(QStringLiteral("mc_Against.txt_Now_Do"))->text(), QStringLiteral("1/3"));
}

// A give-up goes up at once; leaving then waits for it.
void TestMcAnswerAgainst::leavingWaitsForGiveUpUpload()
{
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    auto *controller = Face_Parents::sprite_Parents->findChild<Show_MC_Answer_Against *>();
    QVERIFY(controller);
    startRun(duel);
    int handedUp = 0;
    duel->addEventListener(FaceEvent::FunUpData, [&handedUp](Event &) { ++handedUp; });
    QCOMPARE(controller->int_HasUp_AnswerResult, 0);
    duel->LoseBtn(Duel::Against);
    QCOMPARE(controller->int_HasUp_AnswerResult, 1);
    duel->sprite_AnswerOver->dispatchEvent(FaceEvent::FunExit);
    // A given-up run goes up once.
    QCOMPARE(handedUp, 1);
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), QStringLiteral("上传答题结果..."));
}

// A give-up refused while the rematch's result is accepted: leaving still
// tells it, and the retry sends that give-up again, not the later run.
void TestMcAnswerAgainst::refusedEarlierRunSentAgain()
{
    const QString tag = QStringLiteral("user.CG_UplKsOffline");
    m_service->scriptOnce(tag, StandInReply::refused(QStringLiteral("busy")));
    m_service->script(tag, StandInReply::success());
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    startRun(duel);
    duel->LoseBtn(Duel::User);
    QTRY_COMPARE(uploads(), 1);
    duel->sprite_AnswerOver->dispatchEvent(FaceEvent::FunAnswerAgain);
    startRun(duel);
    duel->LoseBtn(Duel::Against);
    QTRY_COMPARE(uploads(), 2);
    QVERIFY(TestSupport::endExchanges(5000));
    duel->sprite_AnswerOver->dispatchEvent(FaceEvent::FunExit);
    QTRY_VERIFY(shownTips(duel));
    QCOMPARE(shownTips(duel)->str_Tips, QString::fromUtf8(ResultUploadRun::UploadFailedTips));
    pressTipsButton(shownTips(duel), 0);
    QTRY_COMPARE(uploads(), 3);
    QStringList sent;
    for (const RecordedRequest &request : m_service->requests()) {
        if (request.tag == tag)
            sent = TestSupport::fieldLines(request);
    }
    // The near player's give-up: a loss.
    QCOMPARE(sent.value(5), QStringLiteral("win=0"));
    // Leaving goes on from the frame that sees the upload answered.
    QTRY_VERIFY((m_stage->advanceFrame(), versusLists() == 1));
}

void TestMcAnswerAgainst::backKey_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("exits");
    QTest::newRow("running: nothing") << "running" << 0;
    QTest::newRow("exit question: cancels") << "question" << 0;
    QTest::newRow("exit question cancelled, then running: nothing") << "question twice" << 0;
    QTest::newRow("no problems: leaves") << "no problems" << 1;
}

void TestMcAnswerAgainst::backKey()
{
    QFETCH(QString, state);
    QFETCH(int, exits);
    if (state == QLatin1String("no problems"))
        m_service->script(ExamTag, StandInReply::refused(QStringLiteral("busy")));
    QPointer<Duel> duel = startDuel();
    QVERIFY(duel);
    if (state == QLatin1String("no problems")) {
        QTRY_VERIFY(duel->sprite_Tips);
    } else {
        startRun(duel);
        if (state.startsWith(QLatin1String("question")))
            duel->VsBtn();
        if (state == QLatin1String("question twice")) {
            m_key->press();
            QVERIFY(!duel->sprite_Tips);
        }
    }
    m_key->press();
    QCOMPARE(versusLists(), exits);
    // Every dialog is gone and the duel itself is where it was.
    QVERIFY(!duel->sprite_Tips);
    QCOMPARE(duel->int_HasOver, 0);
}

QUELVA_TEST_MAIN(TestMcAnswerAgainst)
#include "tst_mc_answer_against.moc"
