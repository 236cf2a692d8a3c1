// The match against a recorded opponent on a stage against the stand-in
// service: the opponents' request and how its reply is read, the chooser's
// four slots, the opponent's pace on the markers, a problem set that cannot
// be run, and the controller's opening.
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"
#include "MathCount/Face/Face_MC_Answer_NetAgainst.h"
#include "MathCount/Net/Net_MC_AgainstList.h"
#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"
#include "MathCount/Var_MathCount.h"
#include "Platform/BackKey.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "standin/StandInService.h"
#include "support/RecordedFields.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

namespace {

using V = Var_MathCount;
// init() hands this one value to both the stage and the loading layer, so the two agree on the
// height.
constexpr double ShowHeight = 1136;
const QString Opponents = QStringLiteral("user.CG_GetOpp");
const QString GetExam = QStringLiteral("user.DX_GetKs");

// The lists run in parallel: the outer index is the unit, the inner one the drill type. Unit 0
// with drill type 1 selects id 5012, which opponentsRequest() expects in the request. Clearing
// first keeps anything an earlier test left in these static lists out of the new set.
void setDrill()
{
    V::FunClearStudyList();
    V::MC_Book_Id = 31;
    V::MC_Book_Sys = 2;
    V::MC_Mold_Num = 1;
    V::MC_Mold_Id = {501};
    V::MC_Mold_Name = {QStringLiteral("第一单元")};
    V::MC_Mold_Practice_Num = {2};
    V::MC_Mold_Practice_Id = {{5011, 5012}};
    V::MC_Mold_Practice_Name = {{QStringLiteral("20以内加法"), QStringLiteral("20以内减法")}};
    V::MC_NowShow_Mold = 0;
    V::MC_NowShow_Practice = 1;
}

// `count` opponents, sexes 1 and 2 in turn, each `seconds` long.
void setOpponents(int count, int seconds)
{
    // The count is held apart from the six lists, so it has to be set together with them; a count
    // of 0 leaves them empty. The lists are static and outlive a test, hence the clearing before
    // they are filled.
    V::MC_AgainstList_Num = count;
    V::MC_AgainstList_UserId.clear();
    V::MC_AgainstList_UserSex.clear();
    V::MC_AgainstList_UserNickName.clear();
    V::MC_AgainstList_RightNum.clear();
    V::MC_AgainstList_WrongNum.clear();
    V::MC_AgainstList_UseTime.clear();
    for (int i = 0; i < count; ++i) {
        // Arithmetic binds tighter than the stream operator, so each sum is worked out before it
        // is appended. Index 0 gives id 80 and sex 1, index 1 gives id 81 and sex 2, index 2 gives
        // id 82 and sex 1 again.
        V::MC_AgainstList_UserId << 80 + i;
        V::MC_AgainstList_UserSex << 1 + i % 2;
        V::MC_AgainstList_UserNickName << QStringLiteral("对手%1").arg(i);
        V::MC_AgainstList_RightNum << 18;
        V::MC_AgainstList_WrongNum << 2;
        V::MC_AgainstList_UseTime << seconds;
    }
}

// Item i carries topic id 700 + i and the sum i+1, so item 3 is topic 703 with "3+1=?" and the
// answer 4. The inserted values are plain numbers, so the chained arg() calls can't mistake them
// for markers. A count of 0 gives an empty string.
QString problemItems(int count)
{
    QString items;
    for (int i = 0; i < count; ++i)
        items += QStringLiteral("<item><topicid>%1</topicid><dcrb>%2+1=?</dcrb><answer>%3</answer></item>")
                     .arg(700 + i)
                     .arg(i)
                     .arg(i + 1);
    return items;
}

} // namespace

// Qt Test runs init() and cleanup() around each row of a test, and a slot ending in _data supplies
// the rows of the slot it is named after. ScreenFixture brings the service, clock, back key and
// recorded events that the tests share. m_match is a QPointer, so it turns null if the screen is
// deleted before cleanup() uses it.
class TestMcNetAgainst : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opponentsRequest();
    void opponentsReply_data();
    void opponentsReply();
    void offersFirstFour_data();
    void offersFirstFour();
    void noOpponentsBackKeyLeaves();
    void pace_data();
    void pace();
    void choiceWaitsForProblems();
    void handInNothingWritten();
    void runEnd_data();
    void runEnd();
    void noProblems_data();
    void noProblems();
    void opening_data();
    void opening();

private:
    Face_MC_Answer_NetAgainst *showMatch();
    QPointer<Face_MC_Answer_NetAgainst> m_match;
};

void TestMcNetAgainst::initTestCase()
{
    // Match time moves when a test calls m_clock->advance(), so a run of 100 s costs no real
    // waiting. Replies from the service still arrive through the event loop, which is why those
    // are awaited with the QTRY macros.
    initScreens(TestSupport::Device::Clock);
}

// The defaults are one opponent, id 80 with 2 wrong in 100 s, and a set of 20 problems. A test
// that needs something else changes it before it builds the screen. If the service doesn't start,
// QVERIFY returns here and Qt Test doesn't run the test.
void TestMcNetAgainst::init()
{
    QVERIFY(startService());
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    Var_Basic::User_Session = QStringLiteral("session-vs");
    Var_Basic::User_NickName = QStringLiteral("小明");
    setDrill();
    setOpponents(1, 100);
    m_service->script(GetExam, StandInReply::success(problemItems(20)));
}

void TestMcNetAgainst::cleanup()
{
    Show_Loading::FunRemove();
    // Both are checked because the remover is called through a function object, and calling an
    // empty one would fail. It runs while the stage still exists; the stage and the service go
    // afterwards.
    if (Show_Face::sprite_Show && Show_Face::fun_Show_Remove)
        Show_Face::fun_Show_Remove();
    tearDownStage(m_match);
    stopService();
    V::FunClearStudyList();
    // An empty opponents' list is left behind, so a following test can't pass on entries from this
    // one.
    setOpponents(0, 0);
}

// The screen comes back at once, without waiting for the problem set. Tests that need the problems
// wait for int_HasGet_Exam to become 1; choiceWaitsForProblems() leaves that wait out on purpose.
Face_MC_Answer_NetAgainst *TestMcNetAgainst::showMatch()
{
    m_match = showScreen(new Face_MC_Answer_NetAgainst);
    return m_match;
}

void TestMcNetAgainst::opponentsRequest()
{
    // A successful reply without items still has to call the first callback. The count must then
    // drop from the 1 that init() set to 0, which shows that the old opponent was replaced and not
    // kept.
    m_service->script(Opponents, StandInReply::success());
    bool done = false;
    new Net_MC_AgainstList([&] { done = true; }, {});
    QTRY_VERIFY(done);
    const QList<RecordedRequest> sent = m_service->requests(Opponents);
    QCOMPARE(sent.size(), 1);
    // Comparing the whole list also catches an extra or missing field. The id 5012 comes from the
    // chosen unit and drill type, and customid is sent even though it is empty.
    QCOMPARE(TestSupport::fieldLines(sent.first()),
             QStringList({QStringLiteral("uid=session-vs"), QStringLiteral("id=31"), QStringLiteral("sys=2"),
                          QStringLiteral("firstletterid=5012"), QStringLiteral("customid=")}));
    QCOMPARE(V::MC_AgainstList_Num, 0);
}

void TestMcNetAgainst::opponentsReply_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("seconds");

    // The number right isn't sent but worked out as done minus wrong: 20 - 3 = 17.
    QTest::newRow("whole") << "<uid>7</uid><sex>2</sex><nickname>小红</nickname><docnt>20</docnt>"
                              "<wrongcnt>3</wrongcnt><usedtime>95</usedtime><rate>85%</rate>"
                           << 2 << "小红" << 17 << 3 << 95;
    // Absent counts are read as 0, and the opponent is still taken into the list with id, sex and
    // name.
    QTest::newRow("counts missing") << "<uid>7</uid><sex>1</sex><nickname>小刚</nickname>" << 1 << "小刚" << 0 << 0
                                    << 0;
    // Text, an empty element and a negative time all end as 0, so no negative duration reaches the
    // pace. The name also shows that the XML entity is decoded.
    QTest::newRow("counts not numbers") << "<uid>7</uid><sex>1</sex><nickname>a&amp;b</nickname><docnt>x</docnt>"
                                           "<wrongcnt></wrongcnt><usedtime>-4</usedtime>"
                                        << 1 << "a&b" << 0 << 0 << 0;
    // The wrong count is capped at the number done: 9 becomes 5, and the number right is 5 - 5 = 0
    // instead of -4.
    QTest::newRow("more wrong than done") << "<uid>7</uid><sex>1</sex><nickname>n</nickname><docnt>5</docnt>"
                                             "<wrongcnt>9</wrongcnt><usedtime>30</usedtime>"
                                          << 1 << "n" << 0 << 5 << 30;
}

void TestMcNetAgainst::opponentsReply()
{
    QFETCH(QString, item);
    QFETCH(int, sex);
    QFETCH(QString, name);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, seconds);
    // Six old opponents are put in first. The two in the reply must replace them, so the count has
    // to come out as 2 with id 7 in front, not as 8 with id 80 in front.
    setOpponents(6, 10);
    const QString second = QStringLiteral("<uid>9</uid><sex>1</sex><nickname>后</nickname><docnt>4</docnt>"
                                          "<wrongcnt>1</wrongcnt><usedtime>12</usedtime>");
    // The two-argument arg() fills both markers in one pass, so a percent sign inside the first
    // item, as in its rate, can't be taken for a marker.
    m_service->script(Opponents, StandInReply::success(QStringLiteral("<item>%1</item><item>%2</item>").arg(item, second)));
    bool done = false;
    new Net_MC_AgainstList([&] { done = true; }, {});
    QTRY_VERIFY(done);
    QCOMPARE(V::MC_AgainstList_Num, 2);
    // value() returns a default for an index beyond the end, so a list that came out too short
    // shows as a failed comparison and doesn't stop the program.
    QCOMPARE(V::MC_AgainstList_UserId.value(0), 7);
    QCOMPARE(V::MC_AgainstList_UserSex.value(0), sex);
    QCOMPARE(V::MC_AgainstList_UserNickName.value(0), name);
    QCOMPARE(V::MC_AgainstList_RightNum.value(0), right);
    QCOMPARE(V::MC_AgainstList_WrongNum.value(0), wrong);
    QCOMPARE(V::MC_AgainstList_UseTime.value(0), seconds);
    // The server's order is kept.
    QCOMPARE(V::MC_AgainstList_UserId.value(1), 9);
    // The second opponent did 4 with 1 wrong, which leaves 3 right.
    QCOMPARE(V::MC_AgainstList_RightNum.value(1), 3);
}

void TestMcNetAgainst::offersFirstFour_data()
{
    // The rows lie around the limit of four: one opponent too many, exactly full, partly full and
    // empty.
    QTest::addColumn<int>("opponents");
    QTest::newRow("five") << 5;
    QTest::newRow("four") << 4;
    QTest::newRow("two") << 2;
    QTest::newRow("none") << 0;
}

void TestMcNetAgainst::offersFirstFour()
{
    QFETCH(int, opponents);
    setOpponents(opponents, 60);
    Face_MC_Answer_NetAgainst *match = showMatch();
    for (int i = 0; i < Face_MC_Answer_NetAgainst::ChooseNum; ++i) {
        // The first arg() puts in the name of the part and leaves the second marker for the index,
        // so "btn_Choose" and 0 give mc_StartChoose.mc_Choose.btn_Choose0.
        const QString slot = QStringLiteral("mc_StartChoose.mc_Choose.%1%2");
        // Slots past the opponents must be hidden with button, head and name alike. With two
        // opponents slots 0 and 1 show; with five the last opponent gets no slot.
        const bool offered = i < std::min(opponents, 4);
        QCOMPARE(match->part(slot.arg(QStringLiteral("btn_Choose")).arg(i))->isVisible(), offered);
        auto *head = match->part<MovieClip>(slot.arg(QStringLiteral("mc_Against")).arg(i));
        QCOMPARE(head->isVisible(), offered);
        QCOMPARE(match->part(slot.arg(QStringLiteral("txt_Against")).arg(i))->isVisible(), offered);
        if (offered) {
            // The head's frame equals the sex that setOpponents() gave, 1 or 2 in turn.
            QCOMPARE(head->currentFrame(), 1 + i % 2);
            QCOMPARE(match->part<TextField>(slot.arg(QStringLiteral("txt_Against")).arg(i))->text(),
                     QStringLiteral("对手%1").arg(i));
        }
    }
    if (opponents == 0)
        return;
    // The problems must be in before the tap, because a choice made earlier leaves the chooser
    // open until they arrive.
    QTRY_COMPARE(match->int_HasGet_Exam, 1);
    // The last slot offered is tapped, so a mix-up of slot and opponent would show. Five opponents
    // give slot 3: user id 83, head frame 2 and the name with index 3.
    const int last = std::min(opponents, 4) - 1;
    tap(match->part(QStringLiteral("mc_StartChoose.mc_Choose.btn_Choose%1").arg(last)));
    QVERIFY(!match->part(QStringLiteral("mc_StartChoose"))->isVisible());
    QCOMPARE(V::MC_Against_UserId, 80 + last);
    QCOMPARE(match->part<MovieClip>(QStringLiteral("mc_AgainstHead"))->currentFrame(), 1 + last % 2);
    QCOMPARE(match->part<TextField>(QStringLiteral("txt_AgainstProgress"))->text(),
             QStringLiteral("对手%1答题进度").arg(last));
    QCOMPARE(match->part<TextField>(QStringLiteral("mc_Message.txt_Message"))->text(),
             QStringLiteral("小明 VS 对手%1").arg(last));
}

// With nobody to choose, the chooser stays open without a usable slot, and the back key is the way
// out tested here. It must raise FunExit once and no other event.
void TestMcNetAgainst::noOpponentsBackKeyLeaves()
{
    setOpponents(0, 0);
    showMatch();
    QTRY_COMPARE(m_match->int_HasGet_Exam, 1);
    QVERIFY(m_match->part(QStringLiteral("mc_StartChoose"))->isVisible());
    m_key->press();
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestMcNetAgainst::pace_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<int>("filled");

    // Marker i fills once more than 5 x (i + 1) seconds of 100 have passed.
    QTest::newRow("20 problems, at 5 s") << 20 << 5000 << 0;
    // The comparison with the limit is strict: at exactly 5 s marker 0 is still open, and 100 ms
    // later it is filled.
    QTest::newRow("20 problems, past 5 s") << 20 << 5100 << 1;
    QTest::newRow("20 problems, past 50 s") << 20 << 50100 << 10;
    // Marker 19 is due after more than 100 s, so at exactly 100 s markers 0 to 18 are filled, 19
    // in number.
    QTest::newRow("20 problems, at 100 s") << 20 << 100000 << 19;
    QTest::newRow("20 problems, past 100 s") << 20 << 100100 << 20;
    // Ten markers, the tenth after 50 s.
    QTest::newRow("10 problems, at 50 s") << 10 << 50000 << 9;
    // The step stays 5 s although the set is half as long. An opponent's time spread over ten
    // problems would make it 10 s and fill only five markers here.
    QTest::newRow("10 problems, past 50 s") << 10 << 50100 << 10;
    // More time than the ten markers need fills no others.
    QTest::newRow("10 problems, past 100 s") << 10 << 100100 << 10;
}

void TestMcNetAgainst::pace()
{
    QFETCH(int, problems);
    QFETCH(int, elapsedMs);
    QFETCH(int, filled);
    // This replaces the 20 problems scripted by init(). It has to come before showMatch(), since
    // the screen fetches its set without a further call from the test.
    m_service->script(GetExam, StandInReply::success(problemItems(problems)));
    Face_MC_Answer_NetAgainst *match = showMatch();
    QTRY_COMPARE(match->int_HasGet_Exam, 1);
    tap(match->part(QStringLiteral("mc_StartChoose.mc_Choose.btn_Choose0")));
    tap(match->part(QStringLiteral("mc_Start.mc_Start.btn_Start")));
    QVERIFY(!match->part(QStringLiteral("mc_Start"))->isVisible());
    // Time is moved only after the start button has been tapped, so the whole of elapsedMs counts
    // as time in the run.
    m_clock->advance(quint32(elapsedMs));
    // The loop also covers markers beyond the set. They must be hidden and still on frame 1, so a
    // fill that ran past the number of problems would be noticed.
    for (int i = 0; i < Face_MC_Answer_NetAgainst::MarkerNum; ++i) {
        auto *marker = match->part<MovieClip>(QStringLiteral("mc_Progress%1").arg(i));
        QCOMPARE(marker->isVisible(), i < problems);
        QCOMPARE(marker->currentFrame(), i < filled ? 2 : 1);
    }
}

void TestMcNetAgainst::choiceWaitsForProblems()
{
    // The delay keeps the problems out while the opponent is chosen.
    m_service->script(GetExam, StandInReply::success(problemItems(3)).delayed(300));
    Face_MC_Answer_NetAgainst *match = showMatch();
    tap(match->part(QStringLiteral("mc_StartChoose.mc_Choose.btn_Choose0")));
    QCOMPARE(Show_Loading::caption(), QStringLiteral("加载题目数据..."));
    QVERIFY(match->part(QStringLiteral("mc_StartChoose"))->isVisible());
    // The choice made during the wait is remembered: once the problems are in, the chooser closes
    // without a second tap. The opponent's times are then laid out, one for each of the 3
    // problems.
    QTRY_VERIFY(!Show_Loading::isShown());
    QVERIFY(!match->part(QStringLiteral("mc_StartChoose"))->isVisible());
    QCOMPARE(match->arr_Against_Time.size(), 3);
    QCOMPARE(match->part<TextField>(QStringLiteral("txt_Now_Do"))->text(), QStringLiteral("1/3"));
}

void TestMcNetAgainst::handInNothingWritten()
{
    // Three problems keep the run short enough to hand in each one through NextBtn(), the path a
    // player takes, where runEnd() sets the results directly.
    m_service->script(GetExam, StandInReply::success(problemItems(3)));
    Face_MC_Answer_NetAgainst *match = showMatch();
    QTRY_COMPARE(match->int_HasGet_Exam, 1);
    tap(match->part(QStringLiteral("mc_StartChoose.mc_Choose.btn_Choose0")));
    // No hand-in before the start.
    match->NextBtn();
    QCOMPARE(match->int_Now_Exam, 0);
    tap(match->part(QStringLiteral("mc_Start.mc_Start.btn_Start")));
    QVERIFY(!match->part(QStringLiteral("mc_UpBtn"))->isVisible());
    match->NextBtn();
    QCOMPARE(match->int_Now_Exam, 1);
    // The way back appears with the second problem and goes again on the first, where there is
    // nothing before it.
    QVERIFY(match->part(QStringLiteral("mc_UpBtn"))->isVisible());
    QCOMPARE(match->part<TextField>(QStringLiteral("txt_Now_Do"))->text(), QStringLiteral("2/3"));

    // Back one problem: answered again from the start.
    tap(match->part(QStringLiteral("mc_UpBtn")));
    QCOMPARE(match->int_Now_Exam, 0);
    // Going back resets the result of that problem to 0, not yet judged, so the earlier blank
    // hand-in doesn't count twice.
    QCOMPARE(match->arr_Exam_Result.at(0), 0);
    QVERIFY(!match->part(QStringLiteral("mc_UpBtn"))->isVisible());

    // Three hand-ins are needed again because the run is back at index 0; the third one ends it
    // and brings up the result screen.
    for (int i = 0; i < 3; ++i)
        match->NextBtn();
    QTRY_VERIFY(match->sprite_AgainstOver);
    const AgainstResultData &record = *match->obj_Result_Data;
    QCOMPARE(record.entertype, 1);
    // A blank hand-in is judged wrong, which is stored as 2; a right answer is 1.
    QCOMPARE(record.examuserresult, QList<int>({2, 2, 2}));
    QCOMPARE(record.userwrongnum, 3);
    // Blank problems still take a place in the picture list, as null images, so pictures and
    // results keep the same indices.
    QCOMPARE(record.examuserpicture.size(), 3);
    for (const QImage &picture : record.examuserpicture)
        QVERIFY(picture.isNull());
    // The match is lost: 3 wrong against the opponent's 2.
    QCOMPARE(record.challengeresult, 0);
}

void TestMcNetAgainst::runEnd_data()
{
    QTest::addColumn<bool>("givenUp");
    QTest::addColumn<int>("unjudged");
    QTest::addColumn<bool>("again");
    QTest::addColumn<int>("challenge");

    // The opponent: 2 wrong in 100 s; unjudged problems count wrong.
    QTest::newRow("as many wrong, faster: won, again") << false << 2 << true << 1;
    // Wrong answers weigh more than time: 3 against 2 loses although the run is 70 s faster.
    QTest::newRow("one wrong more: lost, left") << false << 3 << false << 0;
    // The unjudged column isn't used in the rows that give up, since that branch never touches the
    // results.
    QTest::newRow("given up, left") << true << 0 << false << 0;
    QTest::newRow("given up, again") << true << 0 << true << 0;
}

void TestMcNetAgainst::runEnd()
{
    QFETCH(bool, givenUp);
    QFETCH(int, unjudged);
    QFETCH(bool, again);
    QFETCH(int, challenge);
    Face_MC_Answer_NetAgainst *match = showMatch();
    QTRY_COMPARE(match->int_HasGet_Exam, 1);
    tap(match->part(QStringLiteral("mc_StartChoose.mc_Choose.btn_Choose0")));
    tap(match->part(QStringLiteral("mc_Start.mc_Start.btn_Start")));
    m_clock->advance(30000);
    if (givenUp) {
        tap(match->part(QStringLiteral("btn_Lose")));
    } else {
        // Results are written straight into the list, so no handwriting is needed. A 0 is left in
        // place of a judgement and must be counted wrong when the run ends.
        for (int i = 0; i < match->int_Exam_Num; ++i)
            match->arr_Exam_Result[i] = i < unjudged ? 0 : 1;
        // The index is moved past the last problem, as after a full run, before the end is called.
        match->int_Now_Exam = match->int_Exam_Num;
        match->FunAnswerOver();
    }
    QPointer<Face_MC_Answer_Against_Over> over = match->sprite_AgainstOver;
    QVERIFY(over);
    const AgainstResultData &record = *match->obj_Result_Data;
    QCOMPARE(record.entertype, givenUp ? 0 : 1);
    QCOMPARE(record.againsttype, 80);
    QCOMPARE(record.againstname, QStringLiteral("对手0"));
    QCOMPARE(record.challengeresult, challenge);
    if (!givenUp) {
        QCOMPARE(record.userwrongnum, unjudged);
        QCOMPARE(record.userrightnum, 20 - unjudged);
        // The times are whole seconds: the clock was moved by 30000 ms, and the opponent's 100 s
        // are taken over from the list.
        QCOMPARE(record.userusertime, 30);
        QCOMPARE(record.againstusertime, 100);
        QCOMPARE(record.examuserresult.size(), 20);
    }
    // A late end of the run, the clock and the back key change nothing.
    match->FunAnswerOver();
    m_clock->advance(5000);
    m_key->press();
    QCOMPARE(match->sprite_AgainstOver.data(), over.data());
    QVERIFY(m_events.isEmpty());

    over->dispatchEvent(again ? QStringLiteral("FunAnswerAgain") : QStringLiteral("FunExit"));
    QVERIFY(!match->sprite_AgainstOver);
    // FunUpData comes first in both cases, so whoever listens gets the result before the screen is
    // left. A rematch raises no FunExit.
    QCOMPARE(m_events, again ? QStringList{QStringLiteral("FunUpData")}
                             : QStringList({QStringLiteral("FunUpData"), QStringLiteral("FunExit")}));
    if (!again)
        return;
    // A new run at once, against the same opponent at the same pace.
    QCOMPARE(match->int_HasOver, 0);
    QCOMPARE(match->int_Now_Exam, 0);
    // The results of the finished run must be gone, or they would count in the rematch.
    QCOMPARE(match->arr_Exam_Result, QList<int>(20, 0));
    QVERIFY(!match->part(QStringLiteral("mc_Start"))->isVisible());
    QVERIFY(!match->part(QStringLiteral("mc_StartChoose"))->isVisible());
    QCOMPARE(match->part<MovieClip>(QStringLiteral("mc_Progress0"))->currentFrame(), 1);
    // The opponent's time starts again with the rematch. Had it run on, 30 + 5 + 5.1 = 40.1 s
    // would have filled eight markers, but only the first may be filled.
    m_clock->advance(5100);
    QCOMPARE(match->part<MovieClip>(QStringLiteral("mc_Progress0"))->currentFrame(), 2);
    QCOMPARE(match->part<MovieClip>(QStringLiteral("mc_Progress1"))->currentFrame(), 1);
    // The press that was ignored under the result screen works again in the new run.
    m_key->press();
    QCOMPARE(m_events.last(), QStringLiteral("FunExit"));
}

void TestMcNetAgainst::noProblems_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty set") << true;
    QTest::newRow("failed fetch") << false;
}

// An empty set and a refused request end alike: a notice with a single button, and the match is
// left only once that button is pressed.
void TestMcNetAgainst::noProblems()
{
    QFETCH(bool, empty);
    m_service->script(GetExam, empty ? StandInReply::success() : StandInReply::refused(QStringLiteral("busy")));
    Face_MC_Answer_NetAgainst *match = showMatch();
    QPointer<Face_Tips> tips;
    // The assignment inside the condition is intended. QTRY_VERIFY evaluates it again until a
    // notice is found, and the pointer then stays set for the checks below.
    QTRY_VERIFY((tips = shownTips(match)));
    QCOMPARE(tips->str_Tips, QString::fromUtf8(Face_MC_Answer_NetAgainst::EmptySetTips));
    QCOMPARE(tips->arr_Btn_Name, QStringList{QStringLiteral("确定")});
    QVERIFY(m_events.isEmpty());
    pressTipsButton(tips, 0);
    QCOMPARE(m_events, QStringList{QStringLiteral("FunExit")});
}

void TestMcNetAgainst::opening_data()
{
    QTest::addColumn<bool>("loads");
    QTest::newRow("opponents loaded") << true;
    QTest::newRow("load failed") << false;
}

// Here the controller builds the match itself. It asks for the opponents on construction, so the
// loading caption is already there on the next line, and it removes the versus list only after
// they have arrived.
void TestMcNetAgainst::opening()
{
    QFETCH(bool, loads);
    m_service->script(Opponents, loads ? StandInReply::success(QStringLiteral("<item><uid>5</uid><sex>2</sex>"
                                                                              "<nickname>小红</nickname></item>"))
                                       : StandInReply::refused(QStringLiteral("busy")));
    int removedLists = 0;
    // The QPointer shows when the controller deletes itself, which the failed case waits for.
    QPointer<Show_MC_Answer_NetAgainst> controller =
        new Show_MC_Answer_NetAgainst([&] { ++removedLists; }, Face_Parents::sprite_Parents);
    QCOMPARE(Show_Loading::caption(), QStringLiteral("获取对手数据..."));
    QTRY_VERIFY(!Show_Loading::isShown());
    if (loads) {
        QCOMPARE(removedLists, 1);
        QVERIFY(controller->sprite_Answer);
        // Both sides are brought to the same pointer type, as QCOMPARE needs.
        QCOMPARE(Show_Face::sprite_Show.data(), static_cast<DisplayObject *>(controller->sprite_Answer.data()));
        QCOMPARE(controller->sprite_Answer->part<TextField>(QStringLiteral("mc_StartChoose.mc_Choose.txt_Against0"))
                     ->text(),
                 QStringLiteral("小红"));
    } else {
        // The versus list stays, and nothing is left of the match.
        QTRY_VERIFY(!controller);
        QCOMPARE(removedLists, 0);
        QVERIFY(!Show_Face::sprite_Show);
    }
}

// The Q_OBJECT class is declared in a .cpp, so the generated .moc has to be included after it.
QUELVA_TEST_MAIN(TestMcNetAgainst)
#include "tst_mc_netagainst.moc"
