// The arithmetic practice run on a stage against the stand-in service: the
// upload its controller sends when the report card's OK hands the marks up
// (counts, whole seconds, the stored rate), a failed upload told on leaving,
// the marks written back by problem id, a set without problems, problems
// without a blank or an answer, and what a late judgement may not change.
#include "MathCount/Face/Face_MC_Answer.h"
#include "MathCount/Face/Face_MC_Answer_Over.h"
#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Face/Face_MC_Explain.h"
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "MathCount/Show/Show_MC_Answer.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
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

namespace {

using V = Var_MathCount;
// Goes to both the stage and the loading overlay in init(), so the two agree on one screen height.
constexpr double ShowHeight = 1136;
const QString Upload = QStringLiteral("user.DX_UplKsTopics");

// One unit with one drill type and one custom drill, the problem set given.
void setStudyList(const QList<int> &ids, const QStringList &problems, const QStringList &answers)
{
    // The study list is static state shared by all tests, so it is emptied before being filled;
    // cleanup() empties it again.
    V::FunClearStudyList();
    V::MC_Mold_Num = 1;
    V::MC_Mold_Id = {501};
    V::MC_Mold_Name = {QStringLiteral("第一单元")};
    V::MC_Mold_Practice_Num = {1};
    V::MC_Mold_Practice_Id = {{5011}};
    V::MC_Mold_Practice_Name = {{QStringLiteral("20以内加法")}};
    // Nested lists are indexed by unit, then by drill type. The 6 runs here and the rate of 90
    // below are the baseline the tests measure from: an accepted drill run makes it 7, a refused
    // or abandoned one leaves 6 and 90.
    V::MC_Mold_Practice_Times = {{6}};
    V::MC_Mold_Practice_CorrectRate = {{90}};
    V::MC_Mold_Practice_ExampleNum = {{0}};
    V::MC_Mold_Practice_IntroductionAddress = {{QString()}};
    V::MC_Mold_Practice_IntroductionMovie = {{nullptr}};
    V::MC_Mold_Practice_VSWinNum = {{0}};
    V::MC_Mold_Practice_VSLoseNum = {{0}};
    V::MC_Mold_Practice_VSBestScore = {{0}};
    V::MC_Mold_Practice_VSBestUseTime = {{0}};
    V::MC_Custom_Num = 1;
    V::MC_Custom_Id = {9001};
    V::MC_Custom_Name = {QStringLiteral("两位数进位加法")};
    // Baseline of the custom drill: 1 run at 80, deliberately unlike the drill type's figures so
    // that a result written to the wrong record shows.
    V::MC_Custom_Times = {1};
    V::MC_Custom_CorrectRate = {80};
    V::MC_Custom_Configure = {CustomConfigure()};
    V::MC_NowOpen = 0;
    V::MC_NowShow_Mold = 0;
    V::MC_NowShow_Practice = 0;
    V::MC_NowShow_Custom = 0;
    V::MC_Exam_Title = QStringLiteral("20以内加法");
    // Follows the id list, so count and lists agree unless a test overrides the count afterwards,
    // as emptySet() does.
    V::MC_Exam_Num = int(ids.size());
    V::MC_Exam_Id = ids;
    V::MC_Exam_Problem = problems;
    V::MC_Exam_Answer = answers;
}

// Problem i has id 700 + i, text "i+1=?" and answer i + 1. A count of 3 gives "0+1=?", "1+1=?",
// "2+1=?" with answers 1, 2 and 3.
void setProblems(int count)
{
    QList<int> ids;
    QStringList problems;
    QStringList answers;
    for (int i = 0; i < count; ++i) {
        ids << 700 + i;
        problems << QStringLiteral("%1+1=?").arg(i);
        answers << QString::number(i + 1);
    }
    setStudyList(ids, problems, answers);
}

// An absent field yields "<missing>" instead of an empty string, because several tests expect a
// slot that exists and is blank.
QString slotText(const Face_MC_Answer *answer, const QString &slot)
{
    const auto *field = answer->part<TextField>(QStringLiteral("mc_Problem.%1.txt_Problem").arg(slot));
    return field ? field->text() : QStringLiteral("<missing>");
}

} // namespace

// Each test fills the static study list first, then builds the controller with startRun(), which
// picks its problems up from there. endRun() skips the writing and judging by setting the marks
// directly, and waitForList() drives frames until the drill list has replaced the practice screen.
class TestMcAnswer : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upload_data();
    void upload();
    void failedUploadToldOnLeaving_data();
    void failedUploadToldOnLeaving();
    void leavingBeforeTheCard();
    void marksByProblemId_data();
    void marksByProblemId();
    void emptySet_data();
    void emptySet();
    void problemWithoutBlank_data();
    void problemWithoutBlank();
    void lateJudgementChangesNothing();

private:
    // Builds the practice controller as the drill list does; its screen.
    Face_MC_Answer *startRun();
    // Marks `wrong` of the problems wrong, the others right, and ends the run.
    Face_MC_Answer_Over *endRun(Face_MC_Answer *answer, const QList<int> &wrong, int totalMs);
    Face_MC_Detail *waitForList();

    // Counts calls of the callback handed to the controller, which tells that the previous list
    // may go. Reset for every test row.
    int m_removedLists = 0;
};

void TestMcAnswer::initTestCase()
{
    initScreens(TestSupport::Device::Clock);
}

void TestMcAnswer::init()
{
    // The service has to run before a reply can be scripted, and the stage is set up before the
    // overlay that is shown on it.
    QVERIFY(startService());
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    Var_Basic::User_Session = QStringLiteral("session-mc");
    Var_Net();
    // The way back to the list needs no request.
    Var_Net::Net_MC_Detail_Success = int(LoadState::Loaded);
    // Starts as loaded so that an accepted upload can be seen turning it to NotLoaded, while a
    // refused one must leave it alone.
    Var_Net::Net_M_StatisticsCount_Success = int(LoadState::Loaded);
    // Type 1 is the drill type, 2 the custom drill. upload() overrides this with its row's type
    // before the run starts.
    V::MC_NowShow_Type = 1;
    V::MC_NowShow_Y = V::NoShowY;
    m_removedLists = 0;
    // The default reply; a test that needs a refusal scripts its own before the run begins.
    m_service->script(Upload, StandInReply::success());
}

void TestMcAnswer::cleanup()
{
    // The screen is removed through its own remove function while the stage still exists; only
    // then do the stage and the service go. The test below covers a run that has left no screen or
    // no remove function behind.
    Show_Loading::FunRemove();
    if (Show_Face::sprite_Show && Show_Face::fun_Show_Remove)
        Show_Face::fun_Show_Remove();
    tearDownStage();
    stopService();
    V::FunClearStudyList();
}

Face_MC_Answer *TestMcAnswer::startRun()
{
    // The controller pointer is not kept: the tests work through the screen it puts on show. The
    // cast gives null when some other screen is there, so callers verify the result.
    new Show_MC_Answer([this] { ++m_removedLists; }, Face_Parents::sprite_Parents);
    return qobject_cast<Face_MC_Answer *>(Show_Face::sprite_Show.data());
}

// The entries of `wrong` are positions in the set counted from 0, not problem ids. A mark of 1 is
// right, 2 is wrong.
Face_MC_Answer_Over *TestMcAnswer::endRun(Face_MC_Answer *answer, const QList<int> &wrong, int totalMs)
{
    for (int i = 0; i < answer->int_Exam_Num; ++i) {
        answer->arr_Exam_Result[i] = wrong.contains(i) ? 2 : 1;
        answer->arr_Exam_UseTime[i] = 1000 + 10 * i;
    }
    // One past the last index, the position of a run with every problem handed in.
    answer->int_Now_Exam = answer->int_Exam_Num;
    // The upload's time comes from this total and not from the times per problem: with 20 problems
    // those add up to 21900 ms, yet the first upload row expects 59 seconds from 59999.
    answer->int_All_TimeNum = totalMs;
    answer->FunAnswerOver();
    return answer->sprite_AnswerOver;
}

// Returns null if the list has not appeared within five seconds, which the callers turn into a
// failure.
Face_MC_Detail *TestMcAnswer::waitForList()
{
    // The wait for the upload looks at every frame.
    if (!QTest::qWaitFor([this] {
            TestSupport::frames(m_stage.get());
            return qobject_cast<Face_MC_Detail *>(Show_Face::sprite_Show.data()) != nullptr;
        }, 5000))
        return nullptr;
    return qobject_cast<Face_MC_Detail *>(Show_Face::sprite_Show.data());
}

void TestMcAnswer::upload_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("problems");
    QTest::addColumn<QList<int>>("wrong");
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<QString>("drillId");
    QTest::addColumn<QString>("customId");
    QTest::addColumn<QString>("usedTime");
    QTest::addColumn<int>("rate");

    // 17 of 20 right is a rate of 85. The time is cut to whole seconds, not rounded: 59999 ms
    // gives 59, and the next row's 60000 gives 60.
    QTest::newRow("drill type, 3 of 20 wrong") << 1 << 20 << QList<int>{2, 7, 19} << 59999 << "5011" << "" << "59" << 85;
    QTest::newRow("custom drill, 3 of 20 wrong") << 2 << 20 << QList<int>{0, 1, 2} << 60000 << "" << "9001" << "60"
                                                 << 85;
    // Less than a second goes up as 0 rather than being left out.
    QTest::newRow("one problem, right") << 1 << 1 << QList<int>{} << 999 << "5011" << "" << "0" << 100;
    // One of three right is 33.3, stored as 33; 4321 ms goes up as 4.
    QTest::newRow("two of three wrong") << 2 << 3 << QList<int>{0, 2} << 4321 << "" << "9001" << "4" << 33;
}

void TestMcAnswer::upload()
{
    QFETCH(int, type);
    QFETCH(int, problems);
    QFETCH(QList<int>, wrong);
    QFETCH(int, totalMs);
    QFETCH(QString, drillId);
    QFETCH(QString, customId);
    QFETCH(QString, usedTime);
    QFETCH(int, rate);
    setProblems(problems);
    V::MC_NowShow_Type = type;

    // A guarded pointer, since the screen is deleted during the test and its turning null is
    // checked further down.
    QPointer<Face_MC_Answer> answer = startRun();
    QVERIFY(answer);
    QCOMPARE(m_removedLists, 1);
    QCOMPARE(answer->sprite_Top->str_Title_Name, QStringLiteral("1/%1").arg(problems));
    QPointer<Face_MC_Answer_Over> card = endRun(answer, wrong, totalMs);
    QVERIFY(card);
    // A judgement ending the run again opens no second card.
    answer->FunAnswerOver();
    QCOMPARE(answer->sprite_AnswerOver.data(), card.data());
    // Ending the run sends nothing by itself; the card's OK does.
    QVERIFY(m_service->requests(Upload).isEmpty());

    pressOk(card);
    QTRY_COMPARE(m_service->requests(Upload).size(), 1);
    const RecordedRequest sent = m_service->requests(Upload).first();
    // The whole list is compared, so an extra, absent or reordered field fails too. Just one of
    // the two drill ids is filled, and the rate is not sent: it is only stored locally.
    QCOMPARE(TestSupport::fieldLines(sent),
             QStringList({QStringLiteral("uid=session-mc"), QStringLiteral("firstletterid=") + drillId,
                          QStringLiteral("customid=") + customId, QStringLiteral("docnt=%1").arg(problems),
                          QStringLiteral("wrongcnt=%1").arg(wrong.size()), QStringLiteral("usedtime=") + usedTime}));

    Face_MC_Detail *list = waitForList();
    QVERIFY(list);
    // Polled, because the old screen may be deleted a little later than the list appears.
    QTRY_VERIFY(!answer);
    // The new rate replaces the old one and is not averaged with it: 90 becomes 85 in the first
    // row. The other kind of drill must keep its run count.
    if (type == 1) {
        QCOMPARE(V::MC_Mold_Practice_Times.at(0).at(0), 7);
        QCOMPARE(V::MC_Mold_Practice_CorrectRate.at(0).at(0), rate);
        QCOMPARE(V::MC_Custom_Times.at(0), 1);
    } else {
        QCOMPARE(V::MC_Custom_Times.at(0), 2);
        QCOMPARE(V::MC_Custom_CorrectRate.at(0), rate);
        QCOMPARE(V::MC_Mold_Practice_Times.at(0).at(0), 6);
    }
    // An accepted run makes the loaded statistics out of date, so their state falls back to
    // NotLoaded.
    QCOMPARE(Var_Net::Net_M_StatisticsCount_Success, int(LoadState::NotLoaded));
    // Counted again after leaving, to show that the way back to the list sends no second upload.
    QCOMPARE(m_service->requests(Upload).size(), 1);
}

void TestMcAnswer::failedUploadToldOnLeaving_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("sent again") << true;
    QTest::newRow("left") << false;
}

void TestMcAnswer::failedUploadToldOnLeaving()
{
    QFETCH(bool, retry);
    setProblems(4);
    m_service->script(Upload, StandInReply::refused(QStringLiteral("busy")));
    QPointer<Face_MC_Answer> answer = startRun();
    QVERIFY(answer);
    pressOk(endRun(answer, {1}, 5000));
    // Frames have to be advanced by hand here, as the controller checks on its upload once per
    // frame. The overlay going away marks the end of that wait.
    QVERIFY(QTest::qWaitFor([this] {
        TestSupport::frames(m_stage.get());
        return !Show_Loading::isShown();
    }, 5000));
    QCOMPARE(m_service->requests(Upload).size(), 1);

    // Refused: the counts stay, and the pupil is told before the list shows.
    QPointer<Face_Tips> tips;
    // The assignment is the polled condition, so `tips` holds the dialog as soon as one is found;
    // the inner parentheses mark it as intended.
    QTRY_VERIFY((tips = shownTips(answer)));
    QCOMPARE(tips->str_Tips, QString::fromUtf8(Show_MC_Answer::UploadFailedTips));
    QCOMPARE(tips->arr_Btn_Name, QStringList({QStringLiteral("重  试"), QStringLiteral("离  开")}));
    QCOMPARE(V::MC_Mold_Practice_Times.at(0).at(0), 6);
    QCOMPARE(Var_Net::Net_M_StatisticsCount_Success, int(LoadState::Loaded));
    QVERIFY(qobject_cast<Face_MC_Answer *>(Show_Face::sprite_Show.data()));

    // The service accepts from here on in both rows, so only the button pressed decides whether a
    // second request is made.
    m_service->script(Upload, StandInReply::success());
    pressTipsButton(tips, retry ? 0 : 1);
    QVERIFY(waitForList());
    QTRY_VERIFY(!answer);
    const QList<RecordedRequest> sent = m_service->requests(Upload);
    QCOMPARE(sent.size(), retry ? 2 : 1);
    // A retry must repeat the same result field by field. In the "left" row first and last are one
    // request, so this holds trivially.
    QCOMPARE(TestSupport::fieldLines(sent.last()), TestSupport::fieldLines(sent.first()));
    // Three of four right gives 75 once the retry is accepted; leaving without it keeps the
    // baseline of 6 runs at 90.
    QCOMPARE(V::MC_Mold_Practice_Times.at(0).at(0), retry ? 7 : 6);
    QCOMPARE(V::MC_Mold_Practice_CorrectRate.at(0).at(0), retry ? 75 : 90);
}

void TestMcAnswer::leavingBeforeTheCard()
{
    setProblems(3);
    QPointer<Face_MC_Answer> answer = startRun();
    QVERIFY(answer);
    tap(answer->part(QStringLiteral("mc_Start.mc_Panel.btn_Start")));
    QVERIFY(!answer->part(QStringLiteral("mc_Start"))->isVisible());
    // With the run under way and no card open, the back key goes straight to the list and the
    // unfinished run is neither sent nor counted.
    m_key->press();
    QVERIFY(waitForList());
    QTRY_VERIFY(!answer);
    QVERIFY(m_service->requests(Upload).isEmpty());
    QCOMPARE(V::MC_Mold_Practice_Times.at(0).at(0), 6);
}

// `rowOrder` gives the problem index behind each card row. In "rows reordered", row 0 (id 13, type
// 1) sets problem 2 to 1, row 1 (id 11, type 2) sets problem 0 to 2, and row 2 (id 12) leaves
// problem 1 at 1, giving {2, 1, 1}.
void TestMcAnswer::marksByProblemId_data()
{
    QTest::addColumn<QList<int>>("examIds");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QList<int>>("rowOrder");
    QTest::addColumn<QList<int>>("showIds");
    QTest::addColumn<QList<int>>("showTypes");
    QTest::addColumn<QList<int>>("expected");

    // Wrong rows lead on the card: row 0 is problem 2.
    QTest::newRow("rows reordered") << QList<int>{11, 12, 13} << QList<int>{1, 1, 2} << QList<int>{2, 0, 1}
                                    << QList<int>{13, 11, 12} << QList<int>{1, 2, 1} << QList<int>{2, 1, 1};
    // Ids alone cannot tell these problems apart, so the row order decides: row 0 marks problem 1,
    // row 1 problem 0, row 2 problem 2. Types {1, 2, 2} therefore come out as {2, 1, 2}.
    QTest::newRow("equal ids in row order") << QList<int>{0, 0, 0} << QList<int>{1, 2, 1} << QList<int>{1, 0, 2}
                                            << QList<int>{0, 0, 0} << QList<int>{1, 2, 2} << QList<int>{2, 1, 2};
    // Id 99 matches nothing and its row is dropped, so problem 0 keeps its 2 while id 6 turns
    // problem 1 to right.
    QTest::newRow("a row of no problem") << QList<int>{5, 6} << QList<int>{2, 2} << QList<int>{0, 1}
                                         << QList<int>{99, 6} << QList<int>{1, 1} << QList<int>{2, 1};
    // Problem 1 has no row and keeps the mark it had.
    QTest::newRow("fewer rows") << QList<int>{5, 6} << QList<int>{2, 1} << QList<int>{0, 1} << QList<int>{5}
                                << QList<int>{1} << QList<int>{1, 1};
}

void TestMcAnswer::marksByProblemId()
{
    QFETCH(QList<int>, examIds);
    QFETCH(QList<int>, results);
    QFETCH(QList<int>, rowOrder);
    QFETCH(QList<int>, showIds);
    QFETCH(QList<int>, showTypes);
    QFETCH(QList<int>, expected);
    QCOMPARE(Face_MC_Answer::FunResultsFromRows(examIds, results, rowOrder, showIds, showTypes), expected);
}

void TestMcAnswer::emptySet_data()
{
    QTest::addColumn<bool>("backKey");
    QTest::newRow("its button") << false;
    QTest::newRow("back key") << true;
}

void TestMcAnswer::emptySet()
{
    QFETCH(bool, backKey);
    setStudyList({}, {}, {});
    // A count beyond the lists reads as the problems the lists hold.
    V::MC_Exam_Num = 5;
    QPointer<Face_MC_Answer> answer = startRun();
    QVERIFY(answer);
    QCOMPARE(answer->int_Exam_Num, 0);
    // There is nothing to start, so the start panel stays hidden and the dialog is the only way
    // on.
    QVERIFY(!answer->part(QStringLiteral("mc_Start"))->isVisible());
    QCOMPARE(slotText(answer, QStringLiteral("mc_Now_Problem")), QString());
    Face_Tips *tips = shownTips(answer);
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, QStringLiteral("没有可以做的题目，点击确定退出。"));
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    // The back key has to act as the dialog's only button does.
    if (backKey)
        m_key->press();
    else
        pressTipsButton(tips, 0);
    QVERIFY(waitForList());
    QTRY_VERIFY(!answer);
    QVERIFY(m_service->requests(Upload).isEmpty());
}

void TestMcAnswer::problemWithoutBlank_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("rightAnswer");
    QTest::newRow("no question mark") << QStringLiteral("8+5=13") << QStringLiteral("13");
    QTest::newRow("empty answer") << QStringLiteral("8+5=?") << QString();
    QTest::newRow("only a question mark, no answer") << QStringLiteral("?") << QString();
    QTest::newRow("empty text") << QString() << QStringLiteral("3");
}

void TestMcAnswer::problemWithoutBlank()
{
    QFETCH(QString, problem);
    QFETCH(QString, rightAnswer);
    // The ordinary second problem gives the next button somewhere to go, so the odd one moves to
    // the upper slot.
    setStudyList({1, 2}, {problem, QStringLiteral("1+1=?")}, {rightAnswer, QStringLiteral("2")});
    QPointer<Face_MC_Answer> answer = startRun();
    QVERIFY(answer);
    QCOMPARE(slotText(answer, QStringLiteral("mc_Now_Problem")), problem);
    tap(answer->part(QStringLiteral("mc_Start.mc_Panel.btn_Start")));

    // Something written, handed in by the next button, judged by strokes.
    Face_MC_HandWriting *pad = answer->sprite_HandWriting;
    QVERIFY(pad);
    // A straight downward stroke 100 units long, so that the pad holds writing when the problem is
    // handed in.
    pad->HandWritingMouseDown({300, 800});
    for (int y = 800; y <= 900; y += 10)
        pad->HandWritingMouseMove({300, double(y)});
    pad->HandWritingMouseUp();
    answer->NextBtn();
    QCOMPARE(answer->int_Now_Exam, 1);
    QCOMPARE(answer->sprite_Top->str_Title_Name, QStringLiteral("2/2"));
    // The slot above shows the text whole when it has no blank.
    const QString above = slotText(answer, QStringLiteral("mc_Up_Problem"));
    const QImage picture = answer->arr_Exam_AnswerPicture.at(0);
    // Handing in stores a picture of the writing; its height is the divisor just below.
    QVERIFY(!picture.isNull());
    // The blank's width follows the picture scaled to a height of 50: one 120 wide and 60 high
    // would count as 100.
    const int blanks = Face_MC_Answer::FunBlankCount(picture.width() * 50.0 / picture.height(), true);
    // The expected text comes from the screen's own helpers, so this checks that the slot uses
    // them with this picture. For a text without a question mark, the next check pins the result
    // independently.
    QCOMPARE(above, Face_MC_Answer::FunBlankText(problem, blanks));
    if (!problem.contains(QLatin1Char('?')))
        QCOMPARE(above, problem);
    // Going back restores the problem text in the current slot and blanks the upper one, since
    // nothing comes before the first problem.
    answer->UpBtn();
    QCOMPARE(answer->int_Now_Exam, 0);
    QCOMPARE(slotText(answer, QStringLiteral("mc_Now_Problem")), problem);
    QCOMPARE(slotText(answer, QStringLiteral("mc_Up_Problem")), QString());
    // A text without an answer is wrong whatever the pupil wrote.
    if (rightAnswer.isEmpty()) {
        // The mark is read only once no judgement is outstanding, as one could still be on its way
        // after the next button.
        QTRY_COMPARE(answer->judge()->judgementsOut(), 0);
        QCOMPARE(answer->arr_Exam_Result.at(0), 2);
    }
}

void TestMcAnswer::lateJudgementChangesNothing()
{
    setProblems(3);
    QPointer<Face_MC_Answer> answer = startRun();
    QVERIFY(answer);
    QPointer<Face_MC_Answer_Over> card = endRun(answer, {0}, 3000);
    QVERIFY(card);
    // A copy taken before the late calls: {2, 1, 1}.
    const QList<int> marks = answer->arr_Exam_Result;
    // The two calls would swap a wrong mark for a right one and the reverse. Together they would
    // leave the wrong count at 1, so it is the comparison of the lists, not the uploaded count,
    // that shows both were ignored.
    answer->judgeSetResult(0, 1);
    answer->judgeSetResult(2, 2);
    QCOMPARE(answer->arr_Exam_Result, marks);
    QVERIFY(answer->judgeHasOver());
    // Nor can the pupil hand in anything under the card.
    answer->NextBtn();
    answer->UpBtn();
    QCOMPARE(answer->judge()->judgementsOut(), 0);
    // Still one past the last problem: neither button moved the run.
    QCOMPARE(answer->int_Now_Exam, 3);
    pressOk(card);
    QTRY_COMPARE(m_service->requests(Upload).size(), 1);
    QCOMPARE(TestSupport::field(m_service->requests(Upload).first(), QStringLiteral("wrongcnt")), QStringLiteral("1"));
    QVERIFY(waitForList());
}

QUELVA_TEST_MAIN(TestMcAnswer)
#include "tst_mc_answer.moc"
