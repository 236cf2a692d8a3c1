// The arithmetic digit pad: the overlap test, grouping strokes into written
// digits, the completion rule on a test clock, clearing while a wait runs,
// the answer picture and the redraw after each move.
#include "MathCount/Face/Face_MC_HandWriting.h"
#include "Platform/Clock.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGraphicsView>
#include <QtTest>

#include <memory>

namespace {

// init() sets this as the screen height, and clearingRemovesInk() expects the emptied box's upper
// bound to return to it.
constexpr double PadHeight = 900;
// Not zero, so that pad and stage coordinates differ: a position that skipped the conversion in
// write() would land 40 units off.
constexpr double PadTop = 40; // in stage units

using Stroke = QList<QPointF>; // the press, then the moves
using Strokes = QList<Stroke>;

// A vertical-ish tall stroke from (x, 100) to (x + dx, 200).
Stroke tall(double x, double dx = 20)
{
    // The press is not recorded, so the first move repeats x to keep the left edge there. With the
    // default dx the recorded part is 20 wide and 90 high (y 110 to 200); dx 0 gives a stroke of
    // no width.
    return {{x, 100}, {x, 110}, {x + dx / 2, 150}, {x + dx, 200}};
}

// A bar 10 units high from x to x + width.
Stroke flat(double x, double width)
{
    // The first move repeats the press position because the pad records moves only; without it the
    // left edge at x would be lost and just the end point kept.
    return {{x, 120}, {x, 120}, {x + width, 130}};
}

bool dark(QRgb pixel)
{
    // A threshold well above black, so that the checks do not depend on the exact ink colour.
    return qGray(pixel) < 80;
}

} // namespace

// Each test gets a fresh stage and pad from init(), gives the pad an answer, and draws through
// write(), which sends pointer input to the stage in the pad's coordinates. Time passes only when
// a test advances the shared clock, so waits are checked to the millisecond. The pad's two events
// land in m_events in order of arrival, and the rest is read from the pad's public fields. The
// answer has to be set before writing, as its length decides which wait a stroke starts.
class TestMcHandWriting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void overlap_data();
    void overlap();
    void grouping_data();
    void grouping();
    void completion_data();
    void completion();
    void nextButtonWaitRestartsOnWriting();
    void lateSecondStrokeAfterCompletion();
    void touchWithoutMoveStopsWait();
    void clearingDuringWait_data();
    void clearingDuringWait();
    void clearingRemovesInk();
    void answerPicture();
    void pictureOffPadIsWhite();
    void redrawAfterEachMove();

private:
    void write(const Strokes &strokes);
    int events(const QString &type) const { return int(m_events.count(type)); }

    // Set once for the whole run and not deleted here; tests advance it by relative amounts, so
    // its absolute time does not matter.
    TestClock *m_clock = nullptr;
    std::unique_ptr<Stage> m_stage;
    // Created under the stage's root and not deleted here; valid between init() and cleanup().
    Face_MC_HandWriting *m_pad = nullptr;
    QStringList m_events;
};

void TestMcHandWriting::initTestCase()
{
    m_clock = TestSupport::setUpDevices(TestSupport::Device::Clock).clock;
    QVERIFY(m_clock);
}

void TestMcHandWriting::init()
{
    // Set before the pad is built and shown, so that it works with this height from the start.
    Var_Basic::Screen_Show_Height = PadHeight;
    m_stage = std::make_unique<Stage>(QSize(640, 960), 30);
    m_pad = new Face_MC_HandWriting(m_stage->root());
    m_pad->setY(PadTop);
    m_pad->FunShow();
    // QtTest runs the test functions and their data rows on one object, so events of the previous
    // run would otherwise still be here.
    m_events.clear();
    for (const QString &type : {FaceEvent::FunNextExam, FaceEvent::FunShowNextBtn})
        m_pad->addEventListener(type, [this, type](Event &) { m_events.append(type); });
}

void TestMcHandWriting::cleanup()
{
    // Dropped before the stage goes, so that no pointer to a pad of the old stage is left.
    m_pad = nullptr;
    m_stage.reset();
    TestSupport::flushDeletes();
}

// Through the stage's pointer, so pen input being off shows.
void TestMcHandWriting::write(const Strokes &strokes)
{
    // The clock stands still throughout, so strokes passed in one call follow each other with no
    // time between. A stroke of one point skips the inner loop and becomes a press and release
    // without a move.
    for (const Stroke &stroke : strokes) {
        const QPointF start = m_pad->sprite_HandWriting->localToStage(stroke.first());
        m_stage->pointerDown(start);
        for (qsizetype i = 1; i < stroke.size(); ++i)
            m_stage->pointerMove(m_pad->sprite_HandWriting->localToStage(stroke.at(i)));
        m_stage->pointerUp(m_pad->sprite_HandWriting->localToStage(stroke.last()));
    }
}

void TestMcHandWriting::overlap_data()
{
    QTest::addColumn<double>("aLeft");
    QTest::addColumn<double>("aRight");
    QTest::addColumn<double>("bLeft");
    QTest::addColumn<double>("bRight");
    QTest::addColumn<bool>("overlaps");

    // The shared part is 90 to 100, 10 units, and the narrower range is 100 wide: the limit itself
    // counts as overlap.
    QTest::newRow("exactly a tenth of the narrower") << 0.0 << 100.0 << 90.0 << 200.0 << true;
    // The shared part is 5 units, a tenth of b's 50 but far below a tenth of a's 1000, so
    // measuring against the wider range would fail here.
    QTest::newRow("a tenth of the narrower, b narrower") << 0.0 << 1000.0 << 995.0 << 1045.0 << true;
    // 9.5 shared units against the 10 needed.
    QTest::newRow("just under a tenth") << 0.0 << 100.0 << 90.5 << 200.0 << false;
    QTest::newRow("b left of a") << 90.0 << 200.0 << 0.0 << 100.0 << true;
    QTest::newRow("touching") << 0.0 << 100.0 << 100.0 << 200.0 << false;
    QTest::newRow("touching, b left") << 100.0 << 200.0 << 0.0 << 100.0 << false;
    QTest::newRow("apart") << 0.0 << 10.0 << 50.0 << 60.0 << false;
    QTest::newRow("zero width inside") << 50.0 << 50.0 << 0.0 << 100.0 << false;
    QTest::newRow("inside zero width") << 0.0 << 100.0 << 50.0 << 50.0 << false;
    // Nothing shared out of no width would pass a plain "at least a tenth" comparison (0 >= 0), so
    // zero width has to be ruled out separately.
    QTest::newRow("both zero width, same x") << 50.0 << 50.0 << 50.0 << 50.0 << false;
    QTest::newRow("nested") << 0.0 << 100.0 << 40.0 << 60.0 << true;
}

void TestMcHandWriting::overlap()
{
    QFETCH(double, aLeft);
    QFETCH(double, aRight);
    QFETCH(double, bLeft);
    QFETCH(double, bRight);
    QFETCH(bool, overlaps);
    QCOMPARE(Face_MC_HandWriting::FunJugeHasOverlap(aLeft, aRight, bLeft, bRight), overlaps);
}

// The strokes of each written digit, counted; the edges of the first.
void TestMcHandWriting::grouping_data()
{
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QList<int>>("strokesPerDigit");
    QTest::addColumn<double>("firstMinX");
    QTest::addColumn<double>("firstMaxX");

    // 100 to 120 and 200 to 220 share nothing and the second is tall, so it opens a new digit.
    QTest::newRow("two tall strokes with a gap") << Strokes{tall(100), tall(200)} << QList<int>{1, 1} << 100.0 << 120.0;
    // 100 to 140 and 130 to 170 share 10 of 40 units, more than a tenth, so they join and the
    // digit's range grows to 170.
    QTest::newRow("overlapping strokes") << Strokes{tall(100, 40), tall(130, 40)} << QList<int>{2} << 100.0 << 170.0;
    // A flat stroke joins a one-stroke digit even without overlap, as the bar of a 5 may be drawn
    // apart; the range then reaches 250.
    QTest::newRow("flat stroke right of it") << Strokes{tall(100), flat(200, 50)} << QList<int>{2} << 100.0 << 250.0;
    QTest::newRow("third stroke over a two-stroke digit")
        << Strokes{tall(100, 40), tall(110, 40), tall(120, 40)} << QList<int>{2, 1} << 100.0 << 150.0;
    // Two strokes fill a digit: the second bar opens a new one although it lies within the first
    // digit's range.
    QTest::newRow("flat stroke after a two-stroke digit")
        << Strokes{tall(100, 40), flat(100, 40), flat(100, 40)} << QList<int>{2, 1} << 100.0 << 140.0;
    // Having no width, the stroke cannot overlap, and at 90 units high it does not pass as flat,
    // so it stands as a digit of its own.
    QTest::newRow("vertical stroke inside the digit, tall")
        << Strokes{tall(100, 40), tall(120, 0)} << QList<int>{1, 1} << 100.0 << 140.0;
    // Also without width, but its recorded part is just 19 units high, and that is enough for it
    // to join.
    QTest::newRow("vertical stroke inside the digit, short")
        << Strokes{tall(100, 40), Stroke{{120, 120}, {120, 121}, {120, 140}}} << QList<int>{2} << 100.0 << 140.0;
    QTest::newRow("touch without movement between")
        << Strokes{tall(100), Stroke{{300, 300}}, flat(200, 50)} << QList<int>{2} << 100.0 << 250.0;
}

void TestMcHandWriting::grouping()
{
    QFETCH(Strokes, strokes);
    QFETCH(QList<int>, strokesPerDigit);
    QFETCH(double, firstMinX);
    QFETCH(double, firstMaxX);

    // Long enough for no wait to take the pen meanwhile.
    m_pad->FunAssAnswer(QStringLiteral("123456"));
    write(strokes);
    // Touches without movement count here although they add nothing to a digit: the last row has
    // three gestures but two grouped strokes.
    QCOMPARE(m_pad->int_Gestures_Num, int(strokes.size()));
    QCOMPARE(m_pad->int_Write_NumberNum, int(strokesPerDigit.size()));
    QList<int> counted;
    for (const StrokeList &digit : std::as_const(m_pad->arr_Write_NumberGestures))
        counted.append(int(digit.size()));
    QCOMPARE(counted, strokesPerDigit);
    // The edge lists run parallel to the digits, one entry per digit.
    QCOMPARE(m_pad->arr_Write_NumberMinX.size(), strokesPerDigit.size());
    QCOMPARE(m_pad->arr_Write_NumberMaxX.size(), strokesPerDigit.size());
    QCOMPARE(m_pad->arr_Write_NumberMinX.first(), firstMinX);
    QCOMPARE(m_pad->arr_Write_NumberMaxX.first(), firstMaxX);
    // The digits' strokes are the recorded moves, truncated, in order.
    QCOMPARE(m_pad->arr_Write_NumberGestures.first().first().mid(0, 2),
             (QList<int>{int(strokes.first().at(1).x()), int(strokes.first().at(1).y())}));
}

// After the strokes: the event that comes at the wait's end and none before
// it, and whether the pen rests meanwhile.
void TestMcHandWriting::completion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("penOff");
    QTest::addColumn<QList<int>>("strokesPerDigit");

    // One digit is enough for the answer, but it may still get a second stroke, so the pen stays
    // on during the wait.
    QTest::newRow("8, one stroke") << QStringLiteral("8") << Strokes{tall(100)} << FaceEvent::FunNextExam << 600
                                   << false << QList<int>{1};
    // The one digit needed already has its two strokes, so the pen rests until the wait ends.
    QTest::newRow("4, two overlapping strokes") << QStringLiteral("4") << Strokes{tall(100, 40), tall(130, 40)}
                                                << FaceEvent::FunNextExam << 600 << true << QList<int>{2};
    // The second stroke is apart and tall, making two digits for a one-digit answer; that too
    // counts as complete and rests the pen.
    QTest::newRow("7, a tall second stroke to its right") << QStringLiteral("7") << Strokes{tall(100), tall(300)}
                                                          << FaceEvent::FunNextExam << 600 << true << QList<int>{1, 1};
    QTest::newRow("12, one digit") << QStringLiteral("12") << Strokes{tall(100)} << FaceEvent::FunShowNextBtn << 1000
                                   << false << QList<int>{1};
    // The bar joins the 4, leaving one digit of the two needed: the pad waits to offer the next
    // button and keeps the pen on for the 5.
    QTest::newRow("45, the 4 and a flat bar") << QStringLiteral("45") << Strokes{tall(100), flat(100, 30)}
                                              << FaceEvent::FunShowNextBtn << 1000 << false << QList<int>{2};
}

void TestMcHandWriting::completion()
{
    QFETCH(QString, answer);
    QFETCH(Strokes, strokes);
    QFETCH(QString, event);
    QFETCH(int, waitMs);
    QFETCH(bool, penOff);
    QFETCH(QList<int>, strokesPerDigit);

    m_pad->FunAssAnswer(answer);
    write(strokes);
    // Stops one millisecond short, so that an event coming early shows.
    m_clock->advance(quint32(waitMs - 1));
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_pad->penInput(), !penOff);
    if (penOff) {
        // A press now draws nothing and stops no wait.
        write({tall(400)});
        QCOMPARE(m_pad->int_Gestures_Num, int(strokes.size()));
    }
    // Each kind of wait has its own flag; the expected event tells which one must be set.
    QCOMPARE(event == FaceEvent::FunNextExam ? m_pad->int_HandWriting_Waiting : m_pad->int_ShowNextBtn_Waiting, 1);

    m_clock->advance(1);
    QCOMPARE(m_events, QStringList{event});
    QCOMPARE(m_pad->int_HandWriting_Waiting, 0);
    QCOMPARE(m_pad->int_ShowNextBtn_Waiting, 0);
    // The pen comes back when the wait ends, even though the written digits are still there.
    QVERIFY(m_pad->penInput());
    QList<int> counted;
    for (const StrokeList &digit : std::as_const(m_pad->arr_Write_NumberGestures))
        counted.append(int(digit.size()));
    QCOMPARE(counted, strokesPerDigit);
    // The pad never clears itself.
    QCOMPARE(m_pad->int_Gestures_Num, int(strokes.size()));

    // Far longer than either wait, to show that the event does not repeat.
    m_clock->advance(5000);
    QCOMPARE(m_events.size(), 1);
}

void TestMcHandWriting::nextButtonWaitRestartsOnWriting()
{
    m_pad->FunAssAnswer(QStringLiteral("12"));
    write({tall(100)});
    m_clock->advance(900);
    // The bar of the digit begun: still one digit, the wait starts again.
    write({flat(100, 20)});
    // 1899 ms since the first stroke but 999 since the bar: a wait not restarted would have fired
    // at 1000.
    m_clock->advance(999);
    QVERIFY(m_events.isEmpty());
    m_clock->advance(1);
    QCOMPARE(m_events, QStringList{FaceEvent::FunShowNextBtn});

    // Writing on after the next button showed completes the answer.
    write({tall(300)});
    // The tall stroke at 300 lies apart from the first digit, so the two digits of 12 are there
    // and the shorter 600 ms wait follows.
    QCOMPARE(m_pad->int_Write_NumberNum, 2);
    m_clock->advance(600);
    QCOMPARE(m_events, (QStringList{FaceEvent::FunShowNextBtn, FaceEvent::FunNextExam}));
}

// A single stroke already makes the one digit that a 4 needs, so after 600 ms it is handed in as
// it stands, with one stroke in the digit.
void TestMcHandWriting::lateSecondStrokeAfterCompletion()
{
    m_pad->FunAssAnswer(QStringLiteral("4"));
    write({tall(100, 40)});
    m_clock->advance(700);
    QCOMPARE(m_events, QStringList{FaceEvent::FunNextExam});
    QCOMPARE(m_pad->int_Write_NumberNum, 1);
    QCOMPARE(m_pad->arr_Write_NumberGestures.first().size(), 1);
}

void TestMcHandWriting::touchWithoutMoveStopsWait()
{
    m_pad->FunAssAnswer(QStringLiteral("8"));
    write({tall(100)});
    m_clock->advance(300);
    write({Stroke{{400, 400}}});
    // The press cancelled the running wait, and a release without a move starts no new one.
    QCOMPARE(m_pad->int_HandWriting_Waiting, 0);
    m_clock->advance(5000);
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_pad->int_Gestures_Num, 2);
    QCOMPARE(m_pad->int_Write_NumberNum, 1);
    // A later stroke hands the answer in.
    write({flat(100, 20)});
    m_clock->advance(600);
    QCOMPARE(m_events, QStringList{FaceEvent::FunNextExam});
}

void TestMcHandWriting::clearingDuringWait_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Strokes>("strokes");

    QTest::newRow("completion wait, pen resting") << QStringLiteral("4") << Strokes{tall(100, 40), tall(130, 40)};
    QTest::newRow("completion wait, pen on") << QStringLiteral("8") << Strokes{tall(100)};
    QTest::newRow("next-button wait") << QStringLiteral("12") << Strokes{tall(100)};
}

void TestMcHandWriting::clearingDuringWait()
{
    QFETCH(QString, answer);
    QFETCH(Strokes, strokes);

    m_pad->FunAssAnswer(answer);
    write(strokes);
    // Inside both waits, 600 and 1000 ms, so each row clears while its timer is still running.
    m_clock->advance(300);
    m_pad->FunRemoveGestures();
    QCOMPARE(m_pad->int_HandWriting_Waiting, 0);
    QCOMPARE(m_pad->int_ShowNextBtn_Waiting, 0);
    // Clearing has to switch the pen back on itself, as the cancelled wait will no longer do it.
    QVERIFY(m_pad->penInput());
    m_clock->advance(5000);
    QVERIFY(m_events.isEmpty());
    // A maximum below the minimum marks the box as empty.
    QVERIFY(m_pad->num_Cut_Max_X < m_pad->num_Cut_Min_X);

    // The pad takes the answer again from scratch.
    write(strokes);
    QCOMPARE(m_pad->int_Gestures_Num, int(strokes.size()));
    // Covers the longer of the two waits, so one advance serves all rows.
    m_clock->advance(1000);
    QCOMPARE(m_events.size(), 1);
}

void TestMcHandWriting::clearingRemovesInk()
{
    m_pad->FunAssAnswer(QStringLiteral("123"));
    write({tall(100), tall(200), Stroke{{300, 300}}});
    DisplayObject *surface = m_pad->sprite_HandWriting;
    // The background and one child per stroke, the touch without movement included.
    QCOMPARE(surface->numChildren(), 4);
    // Taken before clearing, to check below that the pad's reset does not reach into a list the
    // owner holds.
    const QList<StrokeList> taken = m_pad->arr_Write_NumberGestures;

    m_pad->FunRemoveGestures();
    QCOMPARE(surface->numChildren(), 1);
    QVERIFY(surface->childByName(QStringLiteral("mc_Back")));
    QCOMPARE(m_pad->int_Gestures_Num, 0);
    QCOMPARE(m_pad->int_Write_NumberNum, 0);
    QVERIFY(m_pad->arr_Write_NumberGestures.isEmpty());
    QVERIFY(m_pad->arr_Write_NumberMinX.isEmpty());
    // The bounds start inside out, minima at the far edges and maxima at 0, so that the first
    // recorded point can set them.
    QCOMPARE(m_pad->num_Cut_Min_X, 640.0);
    QCOMPARE(m_pad->num_Cut_Max_X, 0.0);
    QCOMPARE(m_pad->num_Cut_Min_Y, PadHeight);
    QCOMPARE(m_pad->num_Cut_Max_Y, 0.0);
    // What the owner took before stays as it was; the answer stays.
    QCOMPARE(taken.size(), 2);
    QCOMPARE(m_pad->str_Answer, QStringLiteral("123"));
}

void TestMcHandWriting::answerPicture()
{
    m_pad->FunAssAnswer(QStringLiteral("1"));
    write({{{200, 100}, {200, 110}, {230.5, 210.5}}});
    m_pad->FunCutGesturesPicture();
    const QImage picture = m_pad->bitmap_Answer_Picture;
    // The box (200..230.5, 110..210.5) with 20 on each side.
    QCOMPARE(picture.size(), QSize(70, 140));
    QVERIFY(!picture.hasAlphaChannel() || qAlpha(picture.pixel(0, 0)) == 255);
    // The line's middle (215, 160) in a picture whose corner is (180, 90) gives (35, 70).
    QVERIFY(dark(picture.pixel(20 + 15, 20 + 50)));
    QVERIFY(!dark(picture.pixel(2, 2)));
    // The stroke ends near (50, 120) in the picture, so this point lies in the lower right margin.
    QVERIFY(!dark(picture.pixel(67, 137)));
}

void TestMcHandWriting::pictureOffPadIsWhite()
{
    m_pad->FunAssAnswer(QStringLiteral("1"));
    write({{{5, 5}, {5, 6}, {5, 60}}});
    m_pad->FunCutGesturesPicture();
    const QImage picture = m_pad->bitmap_Answer_Picture;
    // A vertical stroke has no width, leaving the two margins of 20; the height is 54 (y 6 to 60)
    // plus 40.
    QCOMPARE(picture.size(), QSize(40, 94));
    // Above and left of the pad the picture stays opaque white; the pad's
    // own paper is not white.
    QCOMPARE(picture.pixel(2, 2), qRgb(255, 255, 255));
    QCOMPARE(qAlpha(picture.pixel(2, 2)), 255);
    // The picture's corner lies at (-15, -14), so this pixel is (15, 46) on the pad, beside the
    // stroke.
    QVERIFY(picture.pixel(30, 60) != qRgb(255, 255, 255));
    QVERIFY(dark(picture.pixel(20, 40)));
}

void TestMcHandWriting::redrawAfterEachMove()
{
    // The other tests work on a hidden stage; paints can be counted only once the window is
    // exposed.
    m_stage->show();
    QVERIFY(QTest::qWaitForWindowExposed(static_cast<QWidget *>(m_stage->view())));
    QSignalSpy painted(m_stage.get(), &Stage::viewPainted);
    const auto at = [this](double x, double y) { return m_pad->sprite_HandWriting->localToStage(QPointF(x, y)); };
    m_stage->pointerDown(at(100, 100));
    for (int i = 1; i <= 3; ++i) {
        // Read anew before each move, so that paints caused by the press or by showing the window
        // are not counted.
        const int before = int(painted.count());
        m_stage->pointerMove(at(100 + i, 100 + 10 * i));
        // Painted inside the move, before the event loop turns.
        QCOMPARE(int(painted.count()), before + 1);
    }
    m_stage->pointerUp(at(103, 130));
}

QUELVA_TEST_MAIN(TestMcHandWriting)
#include "tst_mc_handwriting.moc"
