// The versus result screen: the winner rule and its message frame, the
// summary, the lists (not judged, wrong, right), turning marks and the
// recount on confirm, the give-up form, a recorded opponent told by its
// host rather than by its id, and the held back key.
#include "MathCount/AgainstResultData.h"
#include "MathCount/Face/Face_MC_Answer_Against_Over.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Top.h"
#include "Public/Face/FaceEvent.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Over = Face_MC_Answer_Against_Over;

// A complete run of n problems "i+1=?" with the players' marks and times;
// the counts as the host writes them, from the marks.
std::shared_ptr<AgainstResultData> complete(const QList<int> &user, const QList<int> &against, int userTime,
                                            int againstTime, int againstType = 0)
{
    // The problems, answers and pictures are sized from user alone, so both mark lists must have
    // the same length. With a shorter against list the opponent's counts would no longer add up to
    // examnum.
    auto record = std::make_shared<AgainstResultData>();
    record->entertype = 1;
    record->againsttype = againstType;
    record->againstname = u"男同学"_s;
    record->examnum = int(user.size());
    for (int i = 0; i < user.size(); ++i) {
        // Problem 2 reads "2+1=?" with the answer "3", so a row's text still tells which problem
        // it shows after the screen has reordered the list.
        record->examproblem << u"%1+1=?"_s.arg(i);
        record->examanswer << QString::number(i + 1);
        record->examuserpicture << QImage();
        record->examagainstpicture << QImage();
    }
    // In both lists 1 marks a right answer, 2 a wrong one and 0 one that is not judged.
    record->examuserresult = user;
    record->examagainstresult = against;
    record->userusertime = userTime;
    record->againstusertime = againstTime;
    record->userrightnum = int(user.count(1));
    // Whatever is not marked 1 counts as wrong here, unjudged problems included: {2, 0, 1} gives
    // one right and two wrong.
    record->userwrongnum = int(user.size() - user.count(1));
    record->againstrightnum = int(against.count(1));
    record->againstwrongnum = int(against.size() - against.count(1));
    // The rule reads the wrong counts, so they must be filled in first. It returns 1 when the user
    // wins and 0 when the opponent does: fewer wrong wins, then the shorter time, and a full tie
    // goes to the user.
    record->challengeresult = AgainstResultData::FunWinner(record->userwrongnum, record->againstwrongnum,
                                                           userTime, againstTime);
    return record;
}

// Holds the six figures as the texts on the screen. Comparing them as one value makes a failed
// check print both sides completely instead of stopping at the first differing field.
struct Figures
{
    QString mineRight, mineWrong, mineTime, againstRight, againstWrong, againstTime;
    bool operator==(const Figures &) const = default;
};

// QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Figures. QtTest frees the returned buffer.
char *toString(const Figures &f)
{
    return QTest::toString(u"mine %1/%2/%3 s, against %4/%5/%6 s"_s.arg(f.mineRight, f.mineWrong, f.mineTime,
                                                                          f.againstRight, f.againstWrong,
                                                                          f.againstTime));
}

} // namespace

class TestMcAnswerAgainstOver : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // QtTest runs a test once for each row of the function with the same name plus _data, and
    // calls init() and cleanup() around every row, so no row inherits a screen from the one
    // before.
    void listOrder_data();
    void listOrder();
    void winnerOnConfirm_data();
    void winnerOnConfirm();
    void summaryOfTwoRightOfThree();
    void turningCountsOnConfirm();
    void opponentListRecounts();
    void allRightTurnsLossIntoWin();
    void giveUpForm_data();
    void giveUpForm();
    void recordedOpponentWithLowId();
    void rowLayout();
    void listRangeByHeight_data();
    void listRangeByHeight();
    void buttonsDispatch();
    void backKeyIgnored();
    void removeTakesEverythingDown();

private:
    Over *show(const std::shared_ptr<AgainstResultData> &record, int kind = Over::DuelKind);
    Figures figures() const;
    QString field(const QString &name) const;
    // The frame encodes the opponent and the outcome. When the user wins it is 1 for dad, 2 for
    // mum, 5 for a classmate and 7 for a recorded opponent; when the user loses it is 3, 4, 6 and
    // 8 in the same order.
    int tipsFrame() const { return m_screen->part<MovieClip>(u"mc_Tips"_s)->currentFrame(); }
    // The index is the place in the displayed list, not the problem's place in the run. Past the
    // end value() gives null, which hookFrame() and rowText() would dereference, so they need an
    // index that exists.
    DisplayObject *row(bool against, int i) const
    {
        return (against ? m_screen->arr_Against_Movie : m_screen->arr_User_Movie).value(i);
    }
    // Hook frames are 1 for right, 2 for wrong and 3 for not judged. They match the marks except
    // that mark 0 becomes frame 3.
    int hookFrame(bool against, int i) const { return row(against, i)->child<MovieClip>(u"mc_Hook"_s)->currentFrame(); }
    QString rowText(bool against, int i) const { return row(against, i)->child<TextField>(u"txt_Problem"_s)->text(); }
    void openList(bool against) { tap(m_screen->part(against ? u"mc_Result.btn_Against"_s : u"mc_Result.btn_Mine"_s)); }
    // Confirming is what makes turned marks count: it closes the list and works out the counts,
    // the winner and the message frame again.
    void confirmList(bool against)
    {
        tap(m_screen->part(against ? u"mc_Against_Result.btn_Yes"_s : u"mc_User_Result.btn_Yes"_s));
    }

    // A QPointer becomes null by itself when the screen object is deleted, so it never dangles
    // between two tests.
    QPointer<Over> m_screen;
};

void TestMcAnswerAgainstOver::initTestCase()
{
    QVERIFY(initScreens(TestSupport::Device::Fonts).ok);
}

void TestMcAnswerAgainstOver::init()
{
    // The expected positions further down are worked out from this height, for example 960 - 130
    // for the lowest button.
    setUpStage(960);
}

void TestMcAnswerAgainstOver::cleanup()
{
    tearDownStage(m_screen);
}

Over *TestMcAnswerAgainstOver::show(const std::shared_ptr<AgainstResultData> &record, int kind)
{
    m_screen = new Over;
    // Attached before the screen is shown, so the event joins the same m_events list in which the
    // tests look for FunExit, and the order of the two can be compared.
    m_screen->addEventListener(FaceEvent::FunAnswerAgain, [this](Event &) { m_events << FaceEvent::FunAnswerAgain; });
    return showScreen(m_screen.data(), record, kind);
}

QString TestMcAnswerAgainstOver::field(const QString &name) const
{
    const auto *text = m_screen->part<TextField>(u"mc_Result."_s + name);
    // A missing field turns into a readable text, so the comparison fails with a message instead
    // of crashing on a null pointer.
    return text ? text->text() : u"<missing>"_s;
}

Figures TestMcAnswerAgainstOver::figures() const
{
    // The order must follow the member declarations of Figures, since the braces fill them by
    // position and six strings would swap without a compile error.
    return {field(u"txt_Mine_RightNum"_s),    field(u"txt_Mine_WrongNum"_s),    field(u"txt_Mine_UseTime"_s),
            field(u"txt_Against_RightNum"_s), field(u"txt_Against_WrongNum"_s), field(u"txt_Against_UseTime"_s)};
}

void TestMcAnswerAgainstOver::listOrder_data()
{
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("frames");

    // These six spaces replace the "?" and leave room for the handwriting. "1+1=?" is shown as
    // "1+1=" plus the gap, followed by " (2)" when the problem is not marked right.
    const QString gap = u"      "_s;
    // Marks {1, 2, 0, 1, 0, 2} put problems 2 and 4 first as not judged, then 1 and 5 as wrong,
    // then 0 and 3 as right. The right ones carry no answer in brackets.
    QTest::newRow("not judged, wrong, right, each in run order")
        << QList<int>{1, 2, 0, 1, 0, 2}
        << QStringList{u"2+1="_s + gap + u" (3)"_s, u"4+1="_s + gap + u" (5)"_s, u"1+1="_s + gap + u" (2)"_s,
                       u"5+1="_s + gap + u" (6)"_s, u"0+1="_s + gap, u"3+1="_s + gap}
        << QList<int>{3, 3, 2, 2, 1, 1};
    // Mark 7 has no meaning of its own, so its row gets frame 3, shows the answer and comes before
    // the right one.
    QTest::newRow("an unknown mark is not judged") << QList<int>{7, 1} << QStringList{u"0+1="_s + gap + u" (1)"_s, u"1+1="_s + gap}
                                                   << QList<int>{3, 1};
}

void TestMcAnswerAgainstOver::listOrder()
{
    QFETCH(QList<int>, marks);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, frames);
    // Both players get the same marks, so one set of expected texts and frames serves for both
    // lists.
    show(complete(marks, marks, 30, 30));
    for (const bool against : {false, true}) {
        QStringList shownTexts;
        QList<int> shownFrames;
        for (int i = 0; i < texts.size(); ++i) {
            shownTexts << rowText(against, i);
            shownFrames << hookFrame(against, i);
            // Rows are stacked 70 apart in displayed order, so the third one stands at 140.
            QCOMPARE(row(against, i)->y(), 70.0 * i);
            QVERIFY(!row(against, i)->childByName(u"mc_Time"_s)->isVisible());
        }
        QCOMPARE(shownTexts, texts);
        QCOMPARE(shownFrames, frames);
        // The loop above reads no further than the expected rows; the size check catches surplus
        // ones.
        QCOMPARE((against ? m_screen->arr_Against_Movie : m_screen->arr_User_Movie).size(), texts.size());
    }
}

void TestMcAnswerAgainstOver::winnerOnConfirm_data()
{
    QTest::addColumn<QList<int>>("user");
    QTest::addColumn<QList<int>>("against");
    QTest::addColumn<int>("userTime");
    QTest::addColumn<int>("againstTime");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("againstType");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("frame");

    // Both lists have three problems. The unjudged 0 in twoWrong counts as wrong, which makes it
    // two against one.
    const QList<int> oneWrong{1, 2, 1};
    const QList<int> twoWrong{2, 0, 1};
    QTest::newRow("equal wrong and time, classmate") << oneWrong << oneWrong << 40 << 40 << 1 << 0 << 1 << 5;
    QTest::newRow("equal wrong and time, girl classmate") << oneWrong << oneWrong << 40 << 40 << 1 << 1 << 1 << 5;
    QTest::newRow("equal wrong and time, dad") << oneWrong << oneWrong << 40 << 40 << 1 << 2 << 1 << 1;
    QTest::newRow("equal wrong and time, mum") << oneWrong << oneWrong << 40 << 40 << 1 << 3 << 1 << 2;
    // The opponent's kind decides the frame here: with kind 2 the 1234 is a user id, not one of
    // the types 0 to 3 used for duels.
    QTest::newRow("equal wrong and time, recorded") << oneWrong << oneWrong << 40 << 40 << 2 << 1234 << 1 << 7;
    QTest::newRow("fewer wrong but slower") << oneWrong << twoWrong << 90 << 20 << 1 << 0 << 1 << 5;
    // A single second decides when the wrong counts are equal: 41 against 40 loses.
    QTest::newRow("equal wrong, slower") << oneWrong << oneWrong << 41 << 40 << 1 << 0 << 0 << 6;
    QTest::newRow("more wrong but faster, dad") << twoWrong << oneWrong << 10 << 40 << 1 << 2 << 0 << 3;
    QTest::newRow("more wrong, mum") << twoWrong << oneWrong << 40 << 40 << 1 << 3 << 0 << 4;
    QTest::newRow("more wrong, recorded") << twoWrong << oneWrong << 40 << 40 << 2 << 1234 << 0 << 8;
}

void TestMcAnswerAgainstOver::winnerOnConfirm()
{
    QFETCH(QList<int>, user);
    QFETCH(QList<int>, against);
    QFETCH(int, userTime);
    QFETCH(int, againstTime);
    QFETCH(int, kind);
    QFETCH(int, againstType);
    QFETCH(int, result);
    QFETCH(int, frame);

    auto record = complete(user, against, userTime, againstTime, againstType);
    // Checks the rule by itself first, so a mismatch after the confirm points at the screen's
    // recount.
    QCOMPARE(record->challengeresult, result);
    // The screen shows the host's result as it came; confirming the list,
    // even unchanged, gives the rule's.
    record->challengeresult = 1 - result;
    show(record, kind);
    QCOMPARE(m_screen->int_Challenge_Result, 1 - result);
    openList(false);
    confirmList(false);
    // The value was turned round before the screen was shown, so it can match again only if
    // confirming really worked it out anew.
    QCOMPARE(m_screen->int_Challenge_Result, result);
    QCOMPARE(tipsFrame(), frame);
}

void TestMcAnswerAgainstOver::summaryOfTwoRightOfThree()
{
    // The user is faster, 75 against 80, but has one wrong against none. The wrong count goes
    // first, so mum wins and the message is frame 4.
    auto record = complete({1, 2, 1}, {1, 1, 1}, 75, 80);
    record->againstname = u"妈妈"_s;
    record->againsttype = 3;
    show(record);
    // The user's name is a fixed label, while the opponent's comes from the record.
    QCOMPARE(field(u"txt_Mine_Name"_s), u"我的"_s);
    QCOMPARE(field(u"txt_Against_Name"_s), u"妈妈"_s);
    QCOMPARE(figures(), (Figures{u"2"_s, u"1"_s, u"75"_s, u"3"_s, u"0"_s, u"80"_s}));
    QCOMPARE(tipsFrame(), 4);
    QVERIFY(m_screen->part(u"mc_Tips"_s)->isVisible());
    QVERIFY(m_screen->part(u"mc_Result"_s)->isVisible());
    QVERIFY(!m_screen->part(u"mc_Lose"_s)->isVisible());
    QVERIFY(!m_screen->part(u"mc_User_Result"_s)->isVisible());
    QVERIFY(!m_screen->part(u"mc_Against_Result"_s)->isVisible());
    QVERIFY(m_screen->btn_Yes->isVisible());
    QVERIFY(m_screen->btn_Again->isVisible());
    QVERIFY(!m_screen->btn_Exit->isVisible());
    // The buttons are placed from the bottom edge, so they move with the stage height: 830 and 720
    // here.
    QCOMPARE(m_screen->btn_Yes->y(), 960.0 - 130);
    QCOMPARE(m_screen->btn_Again->y(), 960.0 - 240);
    QCOMPARE(m_screen->int_User_RightNum, 2);
    QCOMPARE(m_screen->int_User_WrongNum, 1);
}

void TestMcAnswerAgainstOver::turningCountsOnConfirm()
{
    // The user was slower with one not judged: a loss at first.
    show(complete({1, 0, 1}, {1, 2, 1}, 50, 40));
    // The unjudged problem counts as one wrong, level with the opponent's one, so the time
    // decides: 50 against 40 is a loss.
    QCOMPARE(m_screen->int_Challenge_Result, 0);
    QCOMPARE(tipsFrame(), 6);

    openList(false);
    QVERIFY(m_screen->part(u"mc_User_Result"_s)->isVisible());
    QVERIFY(!m_screen->part(u"mc_Loader"_s)->isVisible());
    // Row 0 is problem 1, because the unjudged one is listed first. Taps take it from frame 3 to
    // 1, then 2, then 1 again; it does not return to not judged.
    QCOMPARE(hookFrame(false, 0), 3);
    tap(row(false, 0));
    QCOMPARE(hookFrame(false, 0), 1);
    tap(row(false, 0));
    QCOMPARE(hookFrame(false, 0), 2);
    tap(row(false, 0));
    QCOMPARE(hookFrame(false, 0), 1);

    // Nothing counts before the list is confirmed.
    QCOMPARE(m_screen->int_User_RightNum, 2);
    // The hook already shows right, yet the count is still the one from the record.
    QCOMPARE(m_screen->int_User_WrongNum, 1);
    QCOMPARE(m_screen->int_Challenge_Result, 0);
    QCOMPARE(figures().mineRight, u"2"_s);

    confirmList(false);
    QVERIFY(!m_screen->part(u"mc_User_Result"_s)->isVisible());
    QVERIFY(m_screen->part(u"mc_Loader"_s)->isVisible());
    // The recount finds three right and none wrong. None against the opponent's one wins, although
    // the user was slower.
    QCOMPARE(m_screen->int_User_RightNum, 3);
    QCOMPARE(m_screen->int_User_WrongNum, 0);
    QCOMPARE(m_screen->int_Challenge_Result, 1);
    QCOMPARE(figures(), (Figures{u"3"_s, u"0"_s, u"50"_s, u"2"_s, u"1"_s, u"40"_s}));
    QCOMPARE(tipsFrame(), 5);
    // Opening and confirming a list stays within the screen and sends no event to its owner.
    QVERIFY(m_events.isEmpty());
}

void TestMcAnswerAgainstOver::opponentListRecounts()
{
    // The user starts as the winner with no wrong against one, despite needing 30 seconds against
    // 20.
    show(complete({1, 1}, {1, 2}, 30, 20));
    QCOMPARE(m_screen->int_Challenge_Result, 1);
    openList(true);
    // Row 0 is the opponent's wrong problem; turning it right evens the
    // wrong counts, and the faster opponent wins.
    QCOMPARE(hookFrame(true, 0), 2);
    tap(row(true, 0));
    confirmList(true);
    QCOMPARE(m_screen->int_Against_RightNum, 2);
    QCOMPARE(m_screen->int_Against_WrongNum, 0);
    // Confirming the opponent's list leaves the user's counts as they were.
    QCOMPARE(m_screen->int_User_RightNum, 2);
    QCOMPARE(m_screen->int_Challenge_Result, 0);
    QCOMPARE(tipsFrame(), 6);
}

void TestMcAnswerAgainstOver::allRightTurnsLossIntoWin()
{
    // Three problems not right against one, with dad as the opponent, start as a loss with frame
    // 3.
    show(complete({2, 2, 0, 1}, {1, 1, 2, 1}, 99, 10, 2));
    QCOMPARE(tipsFrame(), 3);
    openList(false);
    // The list order is problem 2, then 0 and 1, then 3, so the first three rows are those not yet
    // right. One tap is enough for each, as both an unjudged and a wrong mark turn to right. Rows
    // keep their places while being turned, so the index stays valid.
    for (int i = 0; i < 3; ++i)
        tap(row(false, i));
    confirmList(false);
    QCOMPARE(m_screen->int_User_WrongNum, 0);
    // None wrong against one wins, so 99 seconds against 10 no longer matter.
    QCOMPARE(m_screen->int_Challenge_Result, 1);
    QCOMPARE(tipsFrame(), 1);
}

void TestMcAnswerAgainstOver::giveUpForm_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("challengeResult");

    // The form is the same whoever gave up and whatever the kind; the result is merely carried
    // through.
    QTest::newRow("duel, the user gave up") << 1 << 0;
    QTest::newRow("duel, the opponent gave up") << 1 << 1;
    QTest::newRow("recorded opponent") << 2 << 0;
}

void TestMcAnswerAgainstOver::giveUpForm()
{
    QFETCH(int, kind);
    QFETCH(int, challengeResult);
    // A given-up run keeps the lists and counts of an earlier run; none of
    // them is read.
    auto record = complete({1, 2}, {2, 2}, 30, 30);
    // This value selects the give-up form; complete() sets 1, which leads to the normal result.
    record->entertype = 0;
    record->challengeresult = challengeResult;
    show(record, kind);

    QVERIFY(m_screen->part(u"mc_Lose"_s)->isVisible());
    // Works out to 80 + 620 / 2 = 390 on this stage.
    QCOMPARE(m_screen->part(u"mc_Lose"_s)->y(), 80 + (960.0 - 340) / 2);
    QVERIFY(!m_screen->part(u"mc_Tips"_s)->isVisible());
    QVERIFY(!m_screen->part(u"mc_Result"_s)->isVisible());
    QVERIFY(m_screen->btn_Again->isVisible());
    QVERIFY(m_screen->btn_Exit->isVisible());
    QVERIFY(!m_screen->btn_Yes->isVisible());
    QCOMPARE(m_screen->btn_Exit->y(), 960.0 - 130);
    QVERIFY(m_screen->arr_User_Movie.isEmpty());
    QVERIFY(m_screen->arr_Against_Movie.isEmpty());
    QCOMPARE(m_screen->int_Challenge_Result, challengeResult);
    // The record itself says one right and one wrong for the user, so zeros prove that the counts
    // were not copied.
    QCOMPARE(m_screen->int_User_RightNum, 0);
    QCOMPARE(m_screen->int_User_WrongNum, 0);
    QCOMPARE(m_screen->int_Against_RightNum, 0);
    QCOMPARE(m_screen->int_Against_WrongNum, 0);

    tap(m_screen->btn_Exit);
    QCOMPARE(m_events, QStringList{u"FunExit"_s});
}

void TestMcAnswerAgainstOver::recordedOpponentWithLowId()
{
    // A match whose opponent's user id is 2: its against lists are stale
    // ones from nowhere, which the screen must not read.
    auto record = complete({1, 2, 1}, {2, 2, 2}, 40, 50, 2);
    record->againstname = u"小明"_s;
    // The stale marks {2, 2, 2} would give none right and three wrong. Setting the opposite counts
    // makes any reading of that list show up in the checks below.
    record->againstrightnum = 3;
    record->againstwrongnum = 0;
    // complete() worked out a win from the three stale wrong marks. With the counts set above, one
    // wrong against none, the user loses.
    record->challengeresult = 0;
    show(record, Over::RecordedKind);

    QVERIFY(!m_screen->part(u"mc_Result.btn_Against"_s)->isVisible());
    QVERIFY(m_screen->arr_Against_Movie.isEmpty());
    QCOMPARE(m_screen->part(u"mc_Against_Result.mc_Show"_s)->children().size(), 1);   // its background alone
    QCOMPARE(tipsFrame(), 8);

    openList(false);
    tap(row(false, 0));   // the wrong one
    confirmList(false);
    // The opponent's counts stay those of its record.
    QCOMPARE(m_screen->int_Against_RightNum, 3);
    QCOMPARE(m_screen->int_Against_WrongNum, 0);
    QCOMPARE(m_screen->int_User_WrongNum, 0);
    // Now both have none wrong, and 40 seconds against 50 gives the user the win. The frame is 7
    // and not dad's 1, although the id is 2.
    QCOMPARE(m_screen->int_Challenge_Result, 1);
    QCOMPARE(tipsFrame(), 7);
}

void TestMcAnswerAgainstOver::rowLayout()
{
    auto record = complete({2, 1}, {1, 1}, 5, 5);
    const QString longProblem = u"1234567+7654321+1111111+2222222=?"_s;
    record->examproblem[0] = longProblem;
    record->examanswer[0] = u"12222221"_s;
    QImage picture(120, 40, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    record->examuserpicture[0] = picture;
    show(record);

    // The wrong, long one is listed first, shrunk to fit with its margin.
    auto *field = row(false, 0)->child<TextField>(u"txt_Problem"_s);
    // The seven spaces are the six of the gap and the one before the bracket.
    const QString shown = longProblem.chopped(1) + u"       (12222221)"_s;
    QCOMPARE(field->text(), shown);
    // Measured at the full size of 32, from which the row is scaled down.
    const double width = Ass_Text::FunAssTextWidth(shown, 32);
    // Guards the test itself: if the text fitted with its margin of 20, nothing would shrink and
    // the checks below would prove nothing.
    QVERIFY(width + 20 > 510);
    // The fraction is cut off, not rounded. A width of 620 would give 32 * 510 / 640 = 25.5 and so
    // size 25.
    const int size = int(32 * 510 / (width + 20));
    QCOMPARE(field->fontSize(), size);
    // The text is centred in the row height of 70, using its height at the shrunk size.
    QCOMPARE(field->y(), (70 - Ass_Text::FunAssTextHeight(shown, size, 510)) / 2);

    // The picture stands where the "?" was, at the row's size.
    DisplayObject *slot = row(false, 0)->childByName(u"mc_Answer"_s);
    // The offset has to be measured at the shrunk size too; at 32 the picture would land to the
    // right of the gap.
    QCOMPARE(slot->x(), field->x() + Ass_Text::FunAssTextWidth(longProblem.chopped(1), size));
    QCOMPARE(slot->y(), field->y());
    // Dividing by 32.0 keeps the fraction, which an integer division would drop to 0.
    QCOMPARE(slot->scaleX(), size / 32.0);
    QList<Bitmap *> bitmaps;
    // The slot may hold children other than the picture, so the bitmaps are picked out by type.
    for (DisplayObject *child : slot->children()) {
        if (auto *bitmap = qobject_cast<Bitmap *>(child))
            bitmaps << bitmap;
    }
    QCOMPARE(bitmaps.size(), 1);
    // The picture of 120 by 40 is halved to 60 by 20 and starts at 10. This is in the slot's own
    // coordinates, before the slot's scale is applied.
    QCOMPARE(QRectF(bitmaps.first()->pos(), QSizeF(120 * bitmaps.first()->scaleX(), 40 * bitmaps.first()->scaleY())),
             QRectF(0, 10, 60, 20));

    // A problem left without writing keeps an empty gap.
    for (DisplayObject *child : row(false, 1)->childByName(u"mc_Answer"_s)->children())
        QVERIFY(!qobject_cast<Bitmap *>(child));
    QCOMPARE(row(false, 1)->child<TextField>(u"txt_Problem"_s)->fontSize(), 32);
}

void TestMcAnswerAgainstOver::listRangeByHeight_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("problems");
    QTest::addColumn<double>("range");

    // The visible part is the stage height less 250. At 960 that is 710, so ten rows of 70 fit,
    // while eleven need 770 and give a range of -60. At 1136 it is 886, enough for twelve rows
    // with 840.
    QTest::newRow("fits") << 960.0 << 10 << 0.0;
    QTest::newRow("one row too many") << 960.0 << 11 << 710.0 - 770;
    QTest::newRow("a taller screen fits more") << 1136.0 << 12 << 0.0;
}

void TestMcAnswerAgainstOver::listRangeByHeight()
{
    QFETCH(double, height);
    QFETCH(int, problems);
    QFETCH(double, range);
    // init() has already built a stage of 960, which must go before one of the row's height can
    // replace it.
    tearDownStage();
    setUpStage(height);
    show(complete(QList<int>(problems, 1), QList<int>(problems, 2), 5, 5));
    for (const bool against : {false, true}) {
        Ass_Move *move = against ? m_screen->move_Against : m_screen->move_User;
        QVERIFY(move);
        // The range is zero when the rows fit and otherwise negative, the distance the list may
        // move up.
        QCOMPARE(move->num_Move_Range, range);
    }
    const QString panel = u"mc_User_Result"_s;
    QCOMPARE(m_screen->part(panel + u".mc_Mask"_s)->height(), height - 250);
    QCOMPARE(m_screen->part(panel + u".mc_Back"_s)->height(), height - 80);
    QCOMPARE(m_screen->part(panel + u".btn_Yes"_s)->y(), height - 210);
    // The background inside the moving part follows the number of rows, not the stage: eleven rows
    // make it 770 high.
    QCOMPARE(m_screen->part(panel + u".mc_Show.mc_Back"_s)->height(), 70.0 * problems);
}

void TestMcAnswerAgainstOver::buttonsDispatch()
{
    show(complete({1}, {1}, 5, 5));
    tap(m_screen->btn_Again);
    QCOMPARE(m_events, QStringList{u"FunAnswerAgain"_s});
    // The second tap needs the screen to be still there, so asking for another round must not take
    // it down by itself.
    tap(m_screen->btn_Yes);
    QCOMPARE(m_events, (QStringList{u"FunAnswerAgain"_s, u"FunExit"_s}));
}

void TestMcAnswerAgainstOver::backKeyIgnored()
{
    // What the answering view under it would do with the key.
    Ass_Android_Back::FunAss([this] { m_events << u"back"_s; });
    show(complete({1, 2}, {1, 1}, 5, 5));
    openList(false);
    tap(row(false, 0));
    // Pressed at the most delicate moment, with a list open and a turned mark not yet confirmed.
    m_key->press();
    QVERIFY(m_events.isEmpty());
    QVERIFY(m_screen->screen());
    QVERIFY(m_screen->part(u"mc_User_Result"_s)->isVisible());
    // Row 0 is the wrong problem and was turned to right. The count stays 1, so the key did not
    // confirm the list either.
    QCOMPARE(m_screen->int_User_WrongNum, 1);
}

void TestMcAnswerAgainstOver::removeTakesEverythingDown()
{
    show(complete({1, 2}, {2, 1}, 5, 5));
    // The pointers are taken before the removal, since FunRemove() empties the arrays and they
    // could not be reached afterwards.
    QPointer<DisplayObject> userRow = row(false, 0);
    QPointer<DisplayObject> againstRow = row(true, 0);
    QPointer<Ass_Move> move = m_screen->move_User;
    QPointer<Face_Top> top = m_screen->sprite_Top;
    QPointer<MovieClip> again = m_screen->btn_Again;
    m_screen->FunRemove();
    QVERIFY(!m_screen->screen());
    QVERIFY(m_screen->arr_User_Movie.isEmpty());
    QVERIFY(m_screen->arr_Against_Movie.isEmpty());
    QVERIFY(!m_screen->move_User);
    // Objects may be deleted later from the event loop, so this waits with events running instead
    // of checking once.
    QTRY_VERIFY(!userRow && !againstRow && !move && !top && !again);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QUELVA_TEST_MAIN(TestMcAnswerAgainstOver)
#include "tst_mc_answer_against_over.moc"
