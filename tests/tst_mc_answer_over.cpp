// The practice run's report card: the order of its rows, the row texts and
// times, the summary and its score, the bars and text fields scaled by the
// time spent (equal times included), the answer picture over the blanks,
// turning marks and the recount on return, OK handing the marks over, the
// layout by screen height and the held back key.
#include "MathCount/Face/Face_MC_Answer_Over.h"
#include "MathCount/MathAnswerOverData.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Stage.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Move.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/Face_Top.h"
#include "Platform/BackKey.h"
#include "support/ScreenFixture.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// One problem of the run.
struct Problem
{
    // The metatype declarations below need a default constructor, and the second constructor would
    // otherwise suppress it.
    Problem() = default;
    Problem(int id, QString text, QString answer, int result, int ms, QSize picture = {})
        : id(id), text(std::move(text)), answer(std::move(answer)), result(result), ms(ms), picture(picture)
    {
    }

    int id = 0;
    QString text;
    QString answer;
    // 1 marks a right answer; other values count as wrong, and the screen's own lists use the same
    // marks.
    int result = 1;
    // Milliseconds spent on this problem alone; the run's total is passed to input() separately.
    int ms = 0;
    QSize picture;   // none when empty
};

// Packs the problems into the parallel lists the screen reads, where index i means the same
// problem in each of them. usetime is in milliseconds, and height has to match the stage the test
// has set up.
MathAnswerOverData input(const QList<Problem> &problems, int usetime = 42'000, double height = 960)
{
    MathAnswerOverData data;
    data.showheight = height;
    data.examnum = int(problems.size());
    data.usetime = usetime;
    for (const Problem &p : problems) {
        data.examid << p.id;
        data.examproblem << p.text;
        data.examanswer << p.answer;
        QImage picture;
        // A problem without a picture still adds a null image, so that the picture list stays in
        // step with the others.
        if (!p.picture.isEmpty()) {
            picture = QImage(p.picture, QImage::Format_ARGB32);
            picture.fill(Qt::white);
        }
        data.examanswerpicture << picture;
        data.examresult << p.result;
        data.examanswertime << p.ms;
    }
    return data;
}

// n problems with ids 1 to n, the first `right` of them right.
QList<Problem> run(int n, int right)
{
    QList<Problem> problems;
    // Each problem takes 10 ms longer than the one before, so within the wrong and the right group
    // the rows come out in reverse. run(4, 3) gives ids 1 to 3 right and 4 wrong, shown as 4, 3,
    // 2, 1.
    for (int i = 0; i < n; ++i)
        problems << Problem{i + 1, u"%1+1=?"_s.arg(i), QString::number(i + 1), i < right ? 1 : 2, 1000 + 10 * i};
    return problems;
}

// The four summary fields as the strings on screen, so that one compare covers them together and
// checks the formatting too.
struct Summary
{
    QString score, time, right, wrong;
    // QCOMPARE needs equality, and the defaulted one takes in all four strings.
    bool operator==(const Summary &) const = default;
};

// Qt Test finds this by argument lookup, which is why it shares the namespace of Summary; without
// it a failed compare could not print the values. The returned array is released by the caller.
char *toString(const Summary &s)
{
    return QTest::toString(u"%1 / %2 s / right %3 / wrong %4"_s.arg(s.score, s.time, s.right, s.wrong));
}

} // namespace

// These let the types travel through QVariant in the data tables. They have to stand outside the
// unnamed namespace, at global scope.
Q_DECLARE_METATYPE(Problem)
Q_DECLARE_METATYPE(QList<Problem>)
Q_DECLARE_METATYPE(Summary)

class TestMcAnswerOver : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls the _data twin first, then the test once per row, with init() and cleanup()
    // around each row. These first three call static functions of the screen and show nothing.
    void rowOrder_data();
    void rowOrder();
    void detailText_data();
    void detailText();
    void timeText_data();
    void timeText();

    void summary_data();
    void summary();
    void rowsListWrongFirst();
    void barsFollowTime_data();
    void barsFollowTime();
    void longTextShrinks();
    void pictureCoversBlanks_data();
    void pictureCoversBlanks();
    void turningWaitsForReturn();
    void okHandsOverTurnedMarks_data();
    void okHandsOverTurnedMarks();
    void ownerMapsMarksById();
    void layoutByHeight_data();
    void layoutByHeight();
    void backKeyIgnored();
    void removeTakesEverythingDown();

private:
    Face_MC_Answer_Over *show(const MathAnswerOverData &data);
    Summary summaryTexts() const;
    // Rows are counted as shown, wrong ones first, not in problem order. An index past the end
    // gives null, which the helpers below would dereference.
    DisplayObject *row(int i) const { return m_card->arr_Show_Movie.value(i); }
    // The hook's frame number equals the mark it shows: frame 1 for right, frame 2 for wrong.
    int hookFrame(int i) const { return row(i)->child<MovieClip>(u"mc_Hook"_s)->currentFrame(); }
    QString timeLabel(int i) const { return row(i)->findByPath(u"mc_Time"_s)->child<TextField>(u"txt_Time"_s)->text(); }
    void openDetails() { tap(m_card->part(u"btn_More"_s)); }
    void closeDetails() { tap(m_card->part(u"mc_More.btn_Yes"_s)); }

    // Turns null by itself once the screen is deleted, so cleanup() is not left with a dangling
    // pointer.
    QPointer<Face_MC_Answer_Over> m_card;
    // Marks as they stood when FunUpData was sent. Empty means that the event did not come, which
    // differs from an event with an empty list.
    std::optional<QList<int>> m_marksAtUpData;
};

void TestMcAnswerOver::initTestCase()
{
    QVERIFY(initScreens(TestSupport::Device::Fonts).ok);
}

// Runs before each data row. Clearing the marks keeps those of an earlier row from passing for an
// event that was not sent this time.
void TestMcAnswerOver::init()
{
    setUpStage(960);
    m_marksAtUpData.reset();
}

void TestMcAnswerOver::cleanup()
{
    tearDownStage(m_card);
}

// Listens for FunUpData before the screen goes up and copies the marks inside the handler. A test
// therefore sees what the owner could read at that moment, not what the lists hold after the exit.
Face_MC_Answer_Over *TestMcAnswerOver::show(const MathAnswerOverData &data)
{
    m_card = new Face_MC_Answer_Over;
    m_card->addEventListener(u"FunUpData"_s, [this](Event &) { m_marksAtUpData = m_card->arr_Show_Type; });
    return showScreen(m_card.data(), data);
}

// Reads the fields afresh on each call, so calling it before and after a step shows whether the
// screen has recounted in between.
Summary TestMcAnswerOver::summaryTexts() const
{
    return {messageText(m_card, u"txt_Score"_s), messageText(m_card, u"txt_Time"_s),
            messageText(m_card, u"txt_Right"_s), messageText(m_card, u"txt_Wrong"_s)};
}

// The order column holds problem indexes, listed by row: {1, 3, 0, 2} puts problem 1 in the top
// row.
void TestMcAnswerOver::rowOrder_data()
{
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("wrong before right") << QList<int>{1, 2, 1, 2} << QList<int>{100, 100, 100, 100}
                                        << QList<int>{1, 3, 0, 2};
    // The wrong ones are problem 3 with 700 ms and problem 2 with 200 ms; then come the right ones
    // 1, 4 and 0 with 900, 500 and 300 ms.
    QTest::newRow("longest first in each group") << QList<int>{1, 1, 2, 2, 1} << QList<int>{300, 900, 200, 700, 500}
                                                  << QList<int>{3, 2, 1, 4, 0};
    // Needs a stable order: problems 0 and 4 are both wrong at 400 ms and must not swap, nor may 1
    // and 3 among the right ones.
    QTest::newRow("equal times keep problem order")
        << QList<int>{2, 1, 2, 1, 2} << QList<int>{400, 400, 900, 400, 400} << QList<int>{2, 0, 4, 1, 3};
    QTest::newRow("a mark other than 1 is wrong") << QList<int>{0, 1, 3} << QList<int>{1, 5, 2}
                                                 << QList<int>{2, 0, 1};
    QTest::newRow("one problem") << QList<int>{1} << QList<int>{2500} << QList<int>{0};
    // Three rows are asked for with one mark and no times. Problems 1 and 2 lack a mark and count
    // as wrong, and absent times tie, so the index decides between them.
    QTest::newRow("lists shorter than the count") << QList<int>{1} << QList<int>{} << QList<int>{1, 2, 0};
}

void TestMcAnswerOver::rowOrder()
{
    QFETCH(QList<int>, results);
    QFETCH(QList<int>, times);
    QFETCH(QList<int>, order);
    // The count is taken from the expected order, not from the input lists, which is how the last
    // row can ask for more rows than there are marks.
    QCOMPARE(Face_MC_Answer_Over::FunOrderRows(results, times, int(order.size())), order);
}

// The text column is the whole row text, with blanks in place of the question mark and the right
// answer in brackets if the problem was wrong. The before column is what stands left of the blanks
// and later positions the answer picture.
void TestMcAnswerOver::detailText_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("wrong");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");

    QTest::newRow("right") << u"8+5=?"_s << false << u"8+5=      "_s << u"8+5="_s;
    QTest::newRow("wrong") << u"8+5=?"_s << true << u"8+5=      (13)"_s << u"8+5="_s;
    QTest::newRow("answer in front") << u"?+5=18"_s << true << u"      +5=18(13)"_s << QString();
    // The first question mark is the one replaced; the second stays as part of the problem.
    QTest::newRow("only the one ?") << u"1?=?"_s << false << u"1      =?"_s << u"1"_s;
    // With nothing to replace, the whole problem counts as standing before the answer, and the
    // bracketed answer is still added.
    QTest::newRow("no ?, shown whole") << u"8+5"_s << true << u"8+5(13)"_s << u"8+5"_s;
    QTest::newRow("empty") << QString() << false << QString() << QString();
}

void TestMcAnswerOver::detailText()
{
    QFETCH(QString, problem);
    QFETCH(bool, wrong);
    QFETCH(QString, text);
    QFETCH(QString, before);
    QCOMPARE(Face_MC_Answer_Over::FunDetailText(problem, u"13"_s, wrong), text);
    QCOMPARE(Face_MC_Answer_Over::FunTextBeforeAnswer(problem), before);
}

// Milliseconds are written as seconds with trailing zeros dropped, and the point goes too when no
// fraction is left: 2500 gives 2.5s and 3000 gives 3s.
void TestMcAnswerOver::timeText_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");

    QTest::newRow("3.456 s") << 3456 << u"3.456s"_s;
    QTest::newRow("2.5 s") << 2500 << u"2.5s"_s;
    QTest::newRow("3 s") << 3000 << u"3s"_s;
    // The fraction is 5 thousandths, so its two zeros in front must survive; dropping them would
    // read 1.5s.
    QTest::newRow("leading zero kept") << 1005 << u"1.005s"_s;
    QTest::newRow("below a second") << 40 << u"0.04s"_s;
    QTest::newRow("nothing") << 0 << u"0s"_s;
    // Close to the top of a 32-bit int. Ten digits must come out in full, so number formatting
    // with the usual six significant digits would fail here.
    QTest::newRow("long") << 2'000'000'001 << u"2000000.001s"_s;
}

void TestMcAnswerOver::timeText()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(Face_MC_Answer_Over::FunTimeText(ms), text);
}

// Score and time are both cut off, not rounded. 7 of 15 is 46.67 percent and shows 46%, and 83,999
// ms shows 83.
void TestMcAnswerOver::summary_data()
{
    QTest::addColumn<QList<Problem>>("problems");
    QTest::addColumn<int>("usetime");
    QTest::addColumn<Summary>("expected");

    QTest::newRow("7 of 15, rounded down") << run(15, 7) << 83'999 << Summary{u"46%"_s, u"83"_s, u"7"_s, u"8"_s};
    QTest::newRow("all right") << run(4, 4) << 20'000 << Summary{u"100%"_s, u"20"_s, u"4"_s, u"0"_s};
    QTest::newRow("none right") << run(3, 0) << 999 << Summary{u"0%"_s, u"0"_s, u"0"_s, u"3"_s};
    QTest::newRow("one problem") << run(1, 1) << 2'500 << Summary{u"100%"_s, u"2"_s, u"1"_s, u"0"_s};
    QTest::newRow("59,999 ms is 59 s") << run(2, 1) << 59'999 << Summary{u"50%"_s, u"59"_s, u"1"_s, u"1"_s};
}

void TestMcAnswerOver::summary()
{
    QFETCH(QList<Problem>, problems);
    QFETCH(int, usetime);
    QFETCH(Summary, expected);
    // The time shown comes from usetime, not from adding up the problems: those of run(15, 7) sum
    // to 16,050 ms, while the row expects 83 seconds.
    show(input(problems, usetime));
    QCOMPARE(summaryTexts(), expected);
    QCOMPARE(m_card->int_Show_Num, int(problems.size()));
    // Putting the screen up must not send anything to the owner; events belong to the OK button.
    QVERIFY(m_events.isEmpty());
}

// Checks that the parallel lists and the row movies follow one and the same order, with ties in
// both groups.
void TestMcAnswerOver::rowsListWrongFirst()
{
    show(input({{11, u"8+5=?"_s, u"13"_s, 1, 2000},
                {12, u"9+6=?"_s, u"15"_s, 2, 3000},
                {13, u"7+7=?"_s, u"14"_s, 1, 2000},
                {14, u"6+8=?"_s, u"14"_s, 2, 3000},
                {15, u"5+9=?"_s, u"14"_s, 1, 4000}}));
    // Ids 12 and 14 are wrong and tie at 3000 ms. Of the right ones, 15 took 4000 ms, and 11 and
    // 13 tie at 2000 ms.
    QCOMPARE(m_card->arr_Show_Id, (QList<int>{12, 14, 15, 11, 13}));
    QCOMPARE(m_card->arr_Show_Type, (QList<int>{2, 2, 1, 1, 1}));
    QStringList texts, times;
    QList<int> frames;
    QList<double> ys;
    for (int i = 0; i < 5; ++i) {
        texts << row(i)->child<TextField>(u"txt_Problem"_s)->text();
        times << timeLabel(i);
        frames << hookFrame(i);
        ys << row(i)->y();
    }
    QCOMPARE(texts, (QStringList{u"9+6=      (15)"_s, u"6+8=      (14)"_s, u"5+9=      "_s, u"8+5=      "_s,
                                 u"7+7=      "_s}));
    QCOMPARE(frames, (QList<int>{2, 2, 1, 1, 1}));
    // Rows are 70 apart, and the five together give the 350 checked for the list's background
    // below.
    QCOMPARE(ys, (QList<double>{0, 70, 140, 210, 280}));
    QCOMPARE(times, (QStringList{u"3s"_s, u"3s"_s, u"4s"_s, u"2s"_s, u"2s"_s}));
    // The screen keeps these times in seconds, although they were handed in as milliseconds.
    QCOMPARE(m_card->arr_Show_Time, (QList<double>{3, 3, 4, 2, 2}));
    QCOMPARE(m_card->part(u"mc_More.mc_Show.mc_Back"_s)->height(), 350.0);
}

// The shortest time gets a bar of 250 and the longest 410, with the rest in proportion between
// them. For 3000 ms between 2500 and 3456 that is 250 + 500 * 160 / 956, about 333.7. Times are
// listed by problem, bars and labels by row.
void TestMcAnswerOver::barsFollowTime_data()
{
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QList<double>>("bars");
    QTest::addColumn<QStringList>("labels");

    // Every problem right, so the rows stand longest first.
    QTest::newRow("3.456 s, 2.5 s, 3 s") << QList<int>{3456, 2500, 3000} << QList<double>{410, 250 + 500 * 160 / 956.0, 250}
                                         << QStringList{u"3.456s"_s, u"3s"_s, u"2.5s"_s};
    // Longest and shortest are the same here, so the span to divide by is zero; the bars have to
    // stay at 250.
    QTest::newRow("equal times") << QList<int>{1800, 1800, 1800} << QList<double>{250, 250, 250}
                                 << QStringList{u"1.8s"_s, u"1.8s"_s, u"1.8s"_s};
    QTest::newRow("one problem") << QList<int>{2500} << QList<double>{250} << QStringList{u"2.5s"_s};
    // 43,200,000 * 160 is 6,912,000,000, more than a 32-bit int holds, so the scaling must not be
    // done in int.
    QTest::newRow("half a day apart") << QList<int>{43'200'000, 0} << QList<double>{410, 250}
                                      << QStringList{u"43200s"_s, u"0s"_s};
}

void TestMcAnswerOver::barsFollowTime()
{
    QFETCH(QList<int>, times);
    QFETCH(QList<double>, bars);
    QFETCH(QStringList, labels);
    QList<Problem> problems;
    for (int i = 0; i < times.size(); ++i)
        problems << Problem{i + 1, u"1+1=?"_s, u"2"_s, 1, times.at(i)};
    show(input(problems));

    QStringList shown;
    for (int i = 0; i < times.size(); ++i) {
        DisplayObject *bar = row(i)->childByName(u"mc_Back"_s);
        DisplayObject *mask = row(i)->childByName(u"mc_Mask"_s);
        auto *field = row(i)->child<TextField>(u"txt_Problem"_s);
        DisplayObject *label = row(i)->childByName(u"mc_Time"_s);
        // Bar and mask have to grow together; a mask left narrower would cut off the end of the
        // bar.
        QCOMPARE(bar->width(), bars.at(i));
        QCOMPARE(mask->width(), bars.at(i));
        QCOMPARE(bar->mask(), mask);
        // The text field grows by what the bar grows by, from 200.
        QCOMPARE(field->fieldWidth(), bars.at(i) - 50);
        // The time label follows the end of the bar at a gap of 20, so it moves right with longer
        // times.
        QCOMPARE(label->x(), bar->x() + bars.at(i) + 20);
        shown << timeLabel(i);
    }
    QCOMPARE(shown, labels);
}

// Both problems take 1000 ms, so both bars stay at 250 and both text fields at 200, the width the
// sizes below are worked out for. The long one is wrong, which adds its answer to the text and
// puts it in row 0.
void TestMcAnswerOver::longTextShrinks()
{
    const QString problem = u"1234567+7654321=?"_s;
    show(input({{1, problem, u"8888888"_s, 2, 1000}, {2, u"1+1=?"_s, u"2"_s, 1, 1000}}));
    auto *longField = row(0)->child<TextField>(u"txt_Problem"_s);
    auto *shortField = row(1)->child<TextField>(u"txt_Problem"_s);
    const QString text = u"1234567+7654321=      (8888888)"_s;
    // The size falls in proportion to the width at size 32 plus 20, and the fraction is cut off. A
    // text 300 wide would give 32 * 200 / 320 = 20.
    const int size = int(32 * 200 / (Ass_Text::FunAssTextWidth(text, 32) + 20));
    // Guards the test itself: if the text fitted at full size, the compares below would say
    // nothing about shrinking.
    QVERIFY(size < 32);
    QCOMPARE(longField->fontSize(), size);
    QCOMPARE(shortField->fontSize(), 32);
    // Centred in the row by its wrapped height.
    const double height = Ass_Text::FunAssTextHeight(text, size, 200);
    QCOMPARE(longField->y(), (70 - height) / 2);
    // A single line at size 32 is taken as 1.1575 * 32 + 4 = 41.04 high, which puts the short
    // field at 14.48.
    QCOMPARE(shortField->y(), (70 - (1.1575 * 32 + 4)) / 2);
    // The answer slot shrinks with the text and stands after "1234567+7654321=".
    DisplayObject *slot = row(0)->childByName(u"mc_Answer"_s);
    QCOMPARE(slot->scaleX(), size / 32.0);
    QCOMPARE(slot->scaleY(), size / 32.0);
    // The width is measured at the shrunk size; measured at 32 the slot would stand too far right
    // of the blanks.
    QCOMPARE(slot->x(), longField->x() + Ass_Text::FunAssTextWidth(u"1234567+7654321="_s, size));
    QCOMPARE(slot->y(), longField->y());
}

// The picture is fitted into a slot of 60 by 40 with one scale for both directions, then centred.
// 120 by 40 is halved to 60 by 20 and leaves 10 above; 30 by 80 is halved to 15 by 40 and leaves
// 22.5 on the left.
void TestMcAnswerOver::pictureCoversBlanks_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("inSlot");

    QTest::newRow("wide") << QSize(120, 40) << QRectF(0, 10, 60, 20);
    QTest::newRow("tall") << QSize(30, 80) << QRectF(22.5, 0, 15, 40);
    // The scale may exceed 1: 6 by 4 is enlarged ten times and fills the slot.
    QTest::newRow("small is scaled up") << QSize(6, 4) << QRectF(0, 0, 60, 40);
}

void TestMcAnswerOver::pictureCoversBlanks()
{
    QFETCH(QSize, picture);
    QFETCH(QRectF, inSlot);
    // Both are right, and the one with the picture took longer, so it is row 0.
    show(input({{1, u"12+9=?"_s, u"21"_s, 1, 1000, picture}, {2, u"3+4=?"_s, u"7"_s, 1, 900}}));

    DisplayObject *slot = row(0)->childByName(u"mc_Answer"_s);
    auto *field = row(0)->child<TextField>(u"txt_Problem"_s);
    QCOMPARE(slot->x(), field->x() + Ass_Text::FunAssTextWidth(u"12+9="_s, 32));
    QCOMPARE(slot->y(), field->y());
    QList<Bitmap *> bitmaps;
    // The slot may hold children of other kinds, so only bitmaps are counted.
    for (DisplayObject *child : slot->children()) {
        if (auto *bitmap = qobject_cast<Bitmap *>(child))
            bitmaps << bitmap;
    }
    QCOMPARE(bitmaps.size(), 1);
    const Bitmap *bitmap = bitmaps.first();
    const QRectF placed(bitmap->pos(), QSizeF(picture.width() * bitmap->scaleX(), picture.height() * bitmap->scaleY()));
    QCOMPARE(placed, inSlot);

    // A problem handed in with an empty pad has nothing over its blanks.
    for (DisplayObject *child : row(1)->childByName(u"mc_Answer"_s)->children())
        QVERIFY(!qobject_cast<Bitmap *>(child));
}

// Turning a mark changes the row and its list entry at once, but the summary is counted again only
// when the details are closed.
void TestMcAnswerOver::turningWaitsForReturn()
{
    show(input(run(4, 3), 10'000));
    // Row 0 is problem 4, the one wrong answer, and rows 1 to 3 are problems 3, 2 and 1.
    QCOMPARE(m_card->arr_Show_Type, (QList<int>{2, 1, 1, 1}));
    QVERIFY(!m_card->part(u"mc_More"_s)->isVisible());
    openDetails();
    QVERIFY(m_card->part(u"mc_More"_s)->isVisible());
    QVERIFY(!m_card->part(u"mc_Message"_s)->isVisible());
    QVERIFY(!m_card->part(u"btn_Yes"_s)->isVisible());
    QVERIFY(!m_card->part(u"btn_More"_s)->isVisible());

    tap(row(1));   // right turns wrong
    tap(row(0));   // wrong turns right
    tap(row(2));
    tap(row(2));   // and back
    QCOMPARE(m_card->arr_Show_Type, (QList<int>{1, 2, 1, 1}));
    QCOMPARE((QList<int>{hookFrame(0), hookFrame(1), hookFrame(2), hookFrame(3)}), (QList<int>{1, 2, 1, 1}));
    // The row texts keep what was judged.
    QCOMPARE(row(0)->child<TextField>(u"txt_Problem"_s)->text(), u"3+1=      (4)"_s);
    QCOMPARE(summaryTexts(), (Summary{u"75%"_s, u"10"_s, u"3"_s, u"1"_s}));

    // The taps so far swapped one right for one wrong, so a recount would also give three. This
    // one makes all four right, and the unchanged summary shows that no count has been made yet.
    tap(row(1));
    QCOMPARE(summaryTexts(), (Summary{u"75%"_s, u"10"_s, u"3"_s, u"1"_s}));
    closeDetails();
    QVERIFY(m_card->part(u"mc_Message"_s)->isVisible());
    QVERIFY(!m_card->part(u"mc_More"_s)->isVisible());
    QCOMPARE(summaryTexts(), (Summary{u"100%"_s, u"10"_s, u"4"_s, u"0"_s}));
    QCOMPARE(m_card->int_Pass_Num, 4);
    QCOMPARE(m_card->num_Correct_Rate, 100);
    QVERIFY(m_events.isEmpty());
}

// Taps are row numbers in the details. run(3, 2) starts as {2, 1, 1} because its one wrong problem
// stands on top.
void TestMcAnswerOver::okHandsOverTurnedMarks_data()
{
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QList<int>>("marks");

    QTest::newRow("as judged, details never opened") << QList<int>{} << QList<int>{2, 1, 1};
    QTest::newRow("one turned") << QList<int>{2} << QList<int>{2, 1, 2};
    QTest::newRow("turned and back") << QList<int>{0, 0} << QList<int>{2, 1, 1};
}

void TestMcAnswerOver::okHandsOverTurnedMarks()
{
    QFETCH(QList<int>, taps);
    QFETCH(QList<int>, marks);
    show(input(run(3, 2)));
    // Without taps the details stay closed, which checks that OK hands over marks even if no row
    // was looked at.
    if (!taps.isEmpty()) {
        openDetails();
        for (const int r : taps)
            tap(row(r));
        closeDetails();
    }
    pressOk(m_card);
    // The order matters: the owner takes the marks in FunUpData, before FunExit tells it that the
    // screen is done.
    QCOMPARE(m_events, (QStringList{u"FunUpData"_s, u"FunExit"_s}));
    QCOMPARE(m_marksAtUpData, std::optional<QList<int>>(marks));
}

// Plays the owner's part: arr_Show_Id and arr_Show_Type share the row index, so the id in a row
// leads back to the problem its mark belongs to.
void TestMcAnswerOver::ownerMapsMarksById()
{
    // Ids out of row order: the owner finds each problem's mark by its id.
    const QList<Problem> problems{{31, u"1+1=?"_s, u"2"_s, 1, 500}, {32, u"2+2=?"_s, u"4"_s, 2, 800},
                                  {33, u"3+3=?"_s, u"6"_s, 1, 900}};
    show(input(problems));
    openDetails();
    tap(row(1));   // 33, longest of the right ones
    closeDetails();
    // Starts as zeros, so a problem whose id was not found would show up as 0, which is not among
    // the expected marks.
    QList<int> byProblem(problems.size());
    m_card->addEventListener(u"FunUpData"_s, [&](Event &) {
        for (int r = 0; r < m_card->int_Show_Num; ++r) {
            for (int p = 0; p < problems.size(); ++p) {
                if (problems.at(p).id == m_card->arr_Show_Id.at(r))
                    byProblem[p] = m_card->arr_Show_Type.at(r);
            }
        }
    });
    pressOk(m_card);
    QCOMPARE(m_card->arr_Show_Id, (QList<int>{32, 33, 31}));
    // Back in problem order: 31 stayed right, 32 was judged wrong, and 33 was turned wrong by the
    // tap.
    QCOMPARE(byProblem, (QList<int>{1, 2, 2}));
}

// The list window is the screen height less 250, and a row takes 70. The range is zero when the
// rows fit and otherwise the negative overhang: 15 rows at 960 give 710 - 1050 = -340.
void TestMcAnswerOver::layoutByHeight_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("range");

    QTest::newRow("fits") << 960.0 << 10 << 0.0;
    // The limit case: 950 - 250 is 700, just the height of ten rows, so nothing is left to scroll.
    QTest::newRow("exactly fits") << 950.0 << 10 << 0.0;
    QTest::newRow("taller than its window") << 960.0 << 15 << (960.0 - 250 - 70 * 15);
    QTest::newRow("short screen") << 720.0 << 8 << (720.0 - 250 - 70 * 8);
}

void TestMcAnswerOver::layoutByHeight()
{
    QFETCH(double, height);
    QFETCH(int, rows);
    QFETCH(double, range);
    // init() has already set up a stage of 960, which must go before one of this row's height is
    // built.
    tearDownStage();
    setUpStage(height);
    show(input(run(rows, rows / 2), 1000, height));

    QCOMPARE(m_card->part(u"mc_More.btn_Yes"_s)->y(), height - 210);
    QCOMPARE(m_card->part(u"mc_More.mc_Mask"_s)->height(), height - 250);
    DisplayObject *second = m_card->part(u"mc_Back_Second"_s);
    QCOMPARE(second->y() + second->height(), height);
    QVERIFY(m_card->move_Detail);
    QCOMPARE(m_card->move_Detail->num_Move_Range, range);
    DisplayObject *list = m_card->part(u"mc_More.mc_Show"_s);
    // Scrolling is measured from where the list rests, so the start has to equal its laid out
    // position.
    QCOMPARE(m_card->move_Detail->num_Move_Start_Y, list->y());
    QCOMPARE(list->mask(), m_card->part(u"mc_More.mc_Mask"_s));
    QCOMPARE(m_card->sprite_Top->str_Title_Name, u"成绩单"_s);
    QCOMPARE(m_card->sprite_Top->int_Left_BtnType, 0);
    QCOMPARE(m_card->sprite_Top->str_Right_BtnName, QString());
}

// The key is pressed with the details open, where it could close them or leave the screen; it must
// do neither.
void TestMcAnswerOver::backKeyIgnored()
{
    show(input(run(2, 1)));
    openDetails();
    m_key->press();
    QVERIFY(m_events.isEmpty());
    QVERIFY(m_card->part(u"mc_More"_s)->isVisible());
    QVERIFY(m_card->screen());
}

void TestMcAnswerOver::removeTakesEverythingDown()
{
    show(input(run(3, 1)));
    // Weak pointers are taken before the removal, because the row list is emptied by it and could
    // not lead to the row afterwards.
    QPointer<DisplayObject> firstRow = row(0);
    QPointer<Ass_Move> move = m_card->move_Detail;
    QPointer<Face_Top> top = m_card->sprite_Top;
    m_card->FunRemove();
    QVERIFY(!m_card->screen());
    QVERIFY(m_card->arr_Show_Movie.isEmpty());
    // The objects are deleted later, not inside FunRemove(), so pending deletions have to run
    // before the pointers can be expected to be null.
    TestSupport::flushDeletes();
    QVERIFY(!firstRow);
    QVERIFY(!move);
    QVERIFY(!top);
    // Taken down twice is taken down once.
    m_card->FunRemove();
}

QUELVA_TEST_MAIN(TestMcAnswerOver)
#include "tst_mc_answer_over.moc"
