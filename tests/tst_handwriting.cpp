// The handwriting pad: recorded points and bounding box, touches and taps,
// clearing, cut pictures, stored strokes, and writing with the pointer.
#include "Language/Face/Face_L_HandWriting.h"
#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

namespace {

// Also the lowest Y of an empty box: minima start at the pad's far edges, 640 and 700, and maxima
// at 0, so the first point can replace them.
constexpr double PadHeight = 700;
constexpr double PadTop = 100;   // in the view's units
constexpr QRgb White = 0xffffffff;

using Touch = QList<QPointF>;   // the press, then the moves

bool dark(QRgb pixel)
{
    // The limit of 80 is well on the dark side, so a pixel on a smoothed edge may fail it. Pick
    // test pixels from the middle of a stroke.
    return qGray(pixel) < 80;
}

} // namespace

// The pad is driven in two ways. write() calls its press, move and release methods directly with
// pad coordinates; the last two tests go through the stage's pointer, which brings in hit testing,
// listeners and the scaled view. The results are read from the pad's public fields.
class TestHandWriting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordsMovePoints_data();
    void recordsMovePoints();
    void tapCountsWithoutStroke();
    void strokesInWritingOrder();
    void clearingKeepsTakenList();

    void cutSize_data();
    void cutSize();
    void marginOffPadIsWhite_data();
    void marginOffPadIsWhite();
    void cutsAreDistinct();

    void showGestures();

    void pointerWritesOnPadOnly();
    void removeDuringStroke();

private:
    void write(const QList<Touch> &touches);
    QPointF toStage(const QPointF &padPoint) const;
    QRgb background() const;
    void compareBox(double minX, double maxX, double minY, double maxY) const;

    // Owned here and made anew for each test. The three pointers below are objects built under its
    // root and are valid only between init() and cleanup().
    std::unique_ptr<Stage> m_stage;
    DisplayObject *m_view = nullptr;
    Face_L_HandWriting *m_pad = nullptr;
    Shape *m_control = nullptr;
};

void TestHandWriting::initTestCase()
{
    TestSupport::setUpDevices({});
}

// A stage of half the canvas's pixels: the view scales by 0.5, the pad lies
// 100 units down it, and a control over the pad covers pad (300, 200) to
// (400, 300). Below the pad (pad y 700 on) the view is empty.
void TestHandWriting::init()
{
    TestSupport::failOnMissingParts();
    // At the scale of 0.5 this shows 640 x 960 view units, so the pad fills the width and ends at
    // view y 800.
    m_stage = std::make_unique<Stage>(QSize(320, 480), 30);
    m_view = new DisplayObject(m_stage->root());
    m_view->setScaleXY(0.5);
    m_pad = new Face_L_HandWriting(m_view);
    m_pad->setY(PadTop);
    m_pad->FunShow(18, PadHeight);
    // Added after the pad and so above it, which is why it takes the presses in its square.
    m_control = new Shape(m_view);
    m_control->beginFill(Qt::blue);
    m_control->drawRect(300, PadTop + 200, 100, 100);
    m_control->endFill();
}

void TestHandWriting::cleanup()
{
    m_stage.reset();
    // Deletions put off by the old stage are finished before the next test builds a new one.
    TestSupport::flushDeletes();
}

// The first point of a touch is the press, so a touch must not be empty. A touch of one point is a
// tap.
void TestHandWriting::write(const QList<Touch> &touches)
{
    for (const Touch &touch : touches) {
        m_pad->HandWritingMouseDown(touch.first());
        for (qsizetype i = 1; i < touch.size(); ++i)
            m_pad->HandWritingMouseMove(touch.at(i));
        m_pad->HandWritingMouseUp();
    }
}

// Goes through the symbol, so it works only while the symbol exists. With the layout of init(),
// pad (350, 250) is view (350, 350) and stage (175, 175).
QPointF TestHandWriting::toStage(const QPointF &padPoint) const
{
    return m_pad->sprite_HandWriting->localToStage(padPoint);
}

// Drawn from the background part alone, so ink cannot disturb it. One pixel stands for the whole
// background, which holds for a plain colour.
QRgb TestHandWriting::background() const
{
    DisplayObject *back = m_pad->sprite_HandWriting->childByName(QStringLiteral("mc_Back"));
    return back->drawToImage(QRectF(0, 0, 10, 10), 1, Qt::white).pixel(5, 5);
}

// QCOMPARE allows doubles a tiny relative difference, which absorbs the rounding of the stage's
// scaling; a bound of 0 has to match exactly.
void TestHandWriting::compareBox(double minX, double maxX, double minY, double maxY) const
{
    QCOMPARE(m_pad->num_HandWriting_Min_X, minX);
    QCOMPARE(m_pad->num_HandWriting_Max_X, maxX);
    QCOMPARE(m_pad->num_HandWriting_Min_Y, minY);
    QCOMPARE(m_pad->num_HandWriting_Max_Y, maxY);
}

// The press at (300, 300) is neither recorded nor in the box; each bound of
// the box is tested against its empty value on its own.
void TestHandWriting::recordsMovePoints_data()
{
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<QList<int>>("recorded");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("maxX");
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");

    // 12.9 is stored as 12, while the box keeps 12.9.
    QTest::newRow("fractions dropped, box unrounded")
        << QPointF(12.9, 40.2) << QList<int>{12, 40} << 12.9 << 12.9 << 40.2 << 40.2;
    // -3.7 becomes -3, not -4. The maxima stay at 0, because a negative value is not above them.
    QTest::newRow("negative toward zero")
        << QPointF(-3.7, -2.2) << QList<int>{-3, -2} << -3.7 << 0.0 << -2.2 << 0.0;
    // 750.25 is not below the empty minimum of 700, so only the maximum of Y moves.
    QTest::newRow("below the pad's height")
        << QPointF(100.5, 750.25) << QList<int>{100, 750} << 100.5 << 100.5 << PadHeight << 750.25;
}

void TestHandWriting::recordsMovePoints()
{
    QFETCH(QPointF, move);
    QFETCH(QList<int>, recorded);
    QFETCH(double, minX);
    QFETCH(double, maxX);
    QFETCH(double, minY);
    QFETCH(double, maxY);

    m_pad->HandWritingMouseDown(QPointF(300, 300));
    QVERIFY(m_pad->arr_Gestures_Point.isEmpty());
    m_pad->HandWritingMouseMove(move);
    QCOMPARE(m_pad->arr_Gestures_Point, recorded);
    compareBox(minX, maxX, minY, maxY);
    // While the touch lasts its points stay in the current list; only the release adds them to the
    // finished strokes.
    QVERIFY(m_pad->arr_Gestures_Point_All->isEmpty());

    m_pad->HandWritingMouseUp();
    QCOMPARE(*m_pad->arr_Gestures_Point_All, StrokeList{recorded});
    QVERIFY(m_pad->arr_Gestures_Point.isEmpty());
    QCOMPARE(m_pad->int_Gestures_Num, 1);
    // The release moves the points over but must leave the box as it was.
    compareBox(minX, maxX, minY, maxY);
}

void TestHandWriting::tapCountsWithoutStroke()
{
    // A press and a release without a move: it counts as a touch and gets a shape, but adds no
    // stroke.
    write({{QPointF(200, 200)}});
    QCOMPARE(m_pad->int_Gestures_Num, 1);
    QVERIFY(m_pad->arr_Gestures_Point_All->isEmpty());
    QCOMPARE(m_pad->arr_Gestures_Sprite.size(), 1);
    // The background and the tap's shape.
    QCOMPARE(m_pad->sprite_HandWriting->numChildren(), 2);
    compareBox(640, 0, PadHeight, 0);

    // Three touches in all, but a single stroke of a single point, since (10, 10) is the press.
    // The touch count can therefore be higher than the number of strokes.
    write({{QPointF(220, 220)}, {QPointF(10, 10), QPointF(11, 12)}});
    QCOMPARE(m_pad->int_Gestures_Num, 3);
    QCOMPARE(m_pad->arr_Gestures_Sprite.size(), 3);
    QCOMPARE(*m_pad->arr_Gestures_Point_All, StrokeList({{11, 12}}));
}

void TestHandWriting::strokesInWritingOrder()
{
    write({{QPointF(9, 19), QPointF(10, 20), QPointF(11, 22)},
           {QPointF(29, 39), QPointF(30, 40), QPointF(31, 42)}});
    // A stroke is a flat list of x and y in turn, and the presses at (9, 19) and (29, 39) are
    // missing from it.
    QCOMPARE(*m_pad->arr_Gestures_Point_All, StrokeList({{10, 20, 11, 22}, {30, 40, 31, 42}}));

    // Each touch's ink lies above the earlier ones and the background.
    DisplayObject *symbol = m_pad->sprite_HandWriting;
    QCOMPARE(m_pad->arr_Gestures_Sprite.size(), 2);
    const int back = symbol->childIndex(symbol->childByName(QStringLiteral("mc_Back")));
    const int first = symbol->childIndex(m_pad->arr_Gestures_Sprite.at(0));
    const int second = symbol->childIndex(m_pad->arr_Gestures_Sprite.at(1));
    QVERIFY(back >= 0);
    QVERIFY(first > back);
    QVERIFY(second > first);
}

void TestHandWriting::clearingKeepsTakenList()
{
    write({{QPointF(99, 99), QPointF(100, 100), QPointF(120, 110)}, {QPointF(150, 150), QPointF(160, 170)}});
    m_pad->FunCutGesturesPicture();
    // A second holder of the list, as a caller that took the strokes would be. Clearing must give
    // the pad a new list instead of emptying this one.
    const std::shared_ptr<StrokeList> taken = m_pad->arr_Gestures_Point_All;
    const QImage picture = m_pad->bitmap_Gestures_Picture;

    m_pad->FunRemoveGestures();
    QCOMPARE(*taken, StrokeList({{100, 100, 120, 110}, {160, 170}}));
    QVERIFY(m_pad->arr_Gestures_Point_All);
    QVERIFY(m_pad->arr_Gestures_Point_All != taken);
    QVERIFY(m_pad->arr_Gestures_Point_All->isEmpty());
    QCOMPARE(m_pad->int_Gestures_Num, 0);
    QVERIFY(m_pad->arr_Gestures_Sprite.isEmpty());
    QCOMPARE(m_pad->sprite_HandWriting->numChildren(), 1);   // the background only
    compareBox(640, 0, PadHeight, 0);
    // The same pixel buffer as before, so clearing neither drops the last cut nor draws into it.
    // constBits() does not detach, so asking leaves the sharing as it is.
    QCOMPARE(m_pad->bitmap_Gestures_Picture.constBits(), picture.constBits());

    // Writing goes on into the pad's new list only.
    write({{QPointF(30, 30), QPointF(31, 32)}});
    QCOMPARE(taken->size(), 2);
    QCOMPARE(*m_pad->arr_Gestures_Point_All, StrokeList({{31, 32}}));
    QCOMPARE(m_pad->int_Gestures_Num, 1);
}

// Each case presses 2 units left of its first move. ink: a cut pixel on the
// ink; the corners lie on the pad's background, away from the ink.
void TestHandWriting::cutSize_data()
{
    QTest::addColumn<Touch>("moves");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("ink");

    // The box has no extent here, so the 20 units of margin on each side make up the whole size.
    QTest::newRow("single move: 40 x 40 round it")
        << Touch{{100.5, 200.5}} << QSize(40, 40) << QPoint(20, 20);
    // 220.2 - 100 + 40 = 160.2, cut to 160. The ink pixel (70, 20) is pad (150, 300), on the line.
    QTest::newRow("one y: 40 high")
        << Touch{{100, 300}, {150.6, 300}, {220.2, 300}} << QSize(160, 40) << QPoint(70, 20);
    // The width is 180.3 - 100.7 + 40 = 119.6, cut to 119, and the height 130.9 - 50.2 + 40 =
    // 120.7, cut to 120.
    QTest::newRow("fractions of the sizes dropped")
        << Touch{{100.7, 50.2}, {180.3, 130.9}, {140, 90}} << QSize(119, 120) << QPoint(60, 60);
}

void TestHandWriting::cutSize()
{
    QFETCH(Touch, moves);
    QFETCH(QSize, size);
    QFETCH(QPoint, ink);

    // The press adds a short line before the first move. For a single move this line is all the
    // ink there is, and being a press it leaves the box alone.
    write({Touch{moves.first() - QPointF(2, 0)} + moves});
    m_pad->FunCutGesturesPicture();
    const QImage &picture = m_pad->bitmap_Gestures_Picture;
    QCOMPARE(picture.size(), size);
    QVERIFY(dark(picture.pixel(ink)));
    const QRgb back = background();
    for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(0, size.height() - 1),
                                QPoint(size.width() - 1, size.height() - 1)})
        QCOMPARE(picture.pixel(corner), back);
}

// Pressed at the first move. offPad: the part of the cut beyond the pad's
// edge; onPad: a cut pixel on the pad's background just inside it.
void TestHandWriting::marginOffPadIsWhite_data()
{
    QTest::addColumn<Touch>("moves");
    QTest::addColumn<QRect>("offPad");
    QTest::addColumn<QPoint>("onPad");

    // The cut starts 20 units left of 3.5, at -16.5, so the pad's edge falls in column 16 and
    // columns 0 to 16 must be white.
    QTest::newRow("left edge") << Touch{{3.5, 300}, {8, 320}} << QRect(0, 0, 17, 60) << QPoint(30, 55);
    // 4.25 - 20 = -15.75 puts the edge just inside row 15, so rows 0 to 15 are off the pad.
    QTest::newRow("top edge") << Touch{{300, 4.25}, {320, 10}} << QRect(0, 0, 60, 16) << QPoint(2, 17);
    // The cut starts at 615, so the pad's edge at 640 is column 25; the width of 43 leaves 18
    // columns beyond it.
    QTest::newRow("right edge") << Touch{{635, 300}, {638.5, 310}} << QRect(25, 0, 18, 50) << QPoint(2, 2);
    // The cut starts at y 670, so the edge at 700 is row 30; the height of 45 leaves 15 rows.
    QTest::newRow("bottom edge") << Touch{{300, 690}, {320, 695.5}} << QRect(0, 30, 60, 15) << QPoint(2, 29);
}

void TestHandWriting::marginOffPadIsWhite()
{
    QFETCH(Touch, moves);
    QFETCH(QRect, offPad);
    QFETCH(QPoint, onPad);

    write({Touch{moves.first()} + moves});
    m_pad->FunCutGesturesPicture();
    const QImage &picture = m_pad->bitmap_Gestures_Picture;
    // pixel() is only valid inside the picture, so the area is checked before the loop.
    QVERIFY(picture.rect().contains(offPad));
    for (int y = offPad.top(); y <= offPad.bottom(); ++y) {
        for (int x = offPad.left(); x <= offPad.right(); ++x) {
            if (picture.pixel(x, y) != White)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 off the pad is not white").arg(x).arg(y)));
        }
    }
    // The pad's colour close to the edge shows that the white ends there and does not spread over
    // the pad.
    QCOMPARE(picture.pixel(onPad), background());
}

void TestHandWriting::cutsAreDistinct()
{
    write({{QPointF(98, 100), QPointF(100, 100), QPointF(140, 100)}});
    m_pad->FunCutGesturesPicture();
    const QImage first = m_pad->bitmap_Gestures_Picture;
    // copy() gives pixels of its own, while first only shares them, so drawing into the old cut
    // would show as a difference.
    const QImage firstPixels = first.copy();

    write({{QPointF(200, 200), QPointF(260, 240)}});
    m_pad->FunCutGesturesPicture();
    const QImage &second = m_pad->bitmap_Gestures_Picture;
    QVERIFY(second.constBits() != first.constBits());
    QCOMPARE(first, firstPixels);
    // The box of both strokes runs from (100, 100) to (260, 240): 160 + 40 wide and 140 + 40 high.
    // The cut's corner is therefore pad (80, 80).
    QCOMPARE(second.size(), QSize(200, 180));
    // The second cut holds both strokes.
    QVERIFY(dark(second.pixel(20 + 20, 20)));   // (120, 100)
    QVERIFY(dark(second.pixel(20 + 160, 20 + 140)));   // (260, 240)
}

void TestHandWriting::showGestures()
{
    auto stored = std::make_shared<StrokeList>(StrokeList{{10, 20, 60, 20, 60, 80}, {100, 300}});
    // The first argument is the touch count and becomes int_Gestures_Num.
    m_pad->FunShowGestures(2, stored);
    QCOMPARE(m_pad->int_Gestures_Num, 2);
    // The pad takes over the given list itself and not a copy, as the writing at the end of this
    // test relies on.
    QCOMPARE(m_pad->arr_Gestures_Point_All, stored);
    QCOMPARE(m_pad->arr_Gestures_Sprite.size(), 2);
    QCOMPARE(m_pad->sprite_HandWriting->numChildren(), 3);
    // Every point widens the box, the lone point too, though it draws nothing.
    compareBox(10, 100, 20, 300);
    QVERIFY(!m_pad->arr_Gestures_Sprite.at(0)->bounds().isEmpty());
    QVERIFY(m_pad->arr_Gestures_Sprite.at(1)->bounds().isEmpty());

    m_pad->FunCutGesturesPicture();
    const QImage &picture = m_pad->bitmap_Gestures_Picture;
    // The box is 90 wide and 280 high, plus 40 each way.
    QCOMPARE(picture.size(), QSize(130, 320));
    // The cut's corner in pad units, (10 - 20, 20 - 20). Subtracting it turns a pad point into a
    // picture pixel: (40, 20) becomes (50, 20).
    const QPoint origin(-10, 0);
    QVERIFY(dark(picture.pixel(QPoint(40, 20) - origin)));
    QVERIFY(dark(picture.pixel(QPoint(60, 60) - origin)));
    // The lone point falls inside the cut but leaves no ink, so the background shows.
    QCOMPARE(picture.pixel(QPoint(100, 300) - origin), background());

    // Writing goes on into the given list.
    write({{QPointF(200, 400), QPointF(210, 420)}});
    QCOMPARE(m_pad->int_Gestures_Num, 3);
    // The caller's list grows with the new stroke, because it is shared.
    QCOMPARE(stored->size(), 3);
    QCOMPARE(stored->last(), QList<int>({210, 420}));
    compareBox(10, 210, 20, 420);
}

void TestHandWriting::pointerWritesOnPadOnly()
{
    DisplayObject *root = m_stage->root();
    DisplayObject *symbol = m_pad->sprite_HandWriting;

    // A press on the control over the pad starts nothing.
    m_stage->pointerDown(toStage(QPointF(350, 250)), 3);
    // The press decides: this move is over the open pad, yet without a touch begun on the pad it
    // counts for nothing.
    m_stage->pointerMove(toStage(QPointF(200.4, 200.6)), 3);
    m_stage->pointerUp(toStage(QPointF(200.4, 200.6)), 3);
    QCOMPARE(m_pad->int_Gestures_Num, 0);
    QCOMPARE(symbol->numChildren(), 1);

    m_stage->pointerDown(toStage(QPointF(50, 50)), 3);
    // The shape exists from the press on, before any point is recorded.
    QCOMPARE(m_pad->arr_Gestures_Sprite.size(), 1);
    Shape *ink = m_pad->arr_Gestures_Sprite.first();
    m_stage->pointerMove(toStage(QPointF(60.6, 70.3)), 3);
    QCOMPARE(m_pad->arr_Gestures_Point, QList<int>({60, 70}));
    QVERIFY(ink->bounds().contains(QPointF(60.6, 70.3)));

    // Over the control, then off the pad: nothing recorded or drawn.
    m_stage->pointerMove(toStage(QPointF(350.5, 250.5)), 3);
    // Pad y 750 is below the pad's height of 700, where the view is empty.
    m_stage->pointerMove(toStage(QPointF(100, 750)), 3);
    QCOMPARE(m_pad->arr_Gestures_Point, QList<int>({60, 70}));
    // Another finger's move is not this stroke's.
    m_stage->pointerMove(toStage(QPointF(30, 30)), 4);
    QCOMPARE(m_pad->arr_Gestures_Point, QList<int>({60, 70}));
    compareBox(60.6, 60.6, 70.3, 70.3);

    // Back over the pad the ink joins on from where it stopped.
    m_stage->pointerMove(toStage(QPointF(120.2, 90.8)), 3);
    QCOMPARE(m_pad->arr_Gestures_Point, QList<int>({60, 70, 120, 90}));
    QVERIFY(ink->bounds().contains(QPointF(120.2, 90.8)));
    // The control starts at x 300 and y 200. Had the moves at (350.5, 250.5) or (100, 750) been
    // drawn, the ink would reach past these limits.
    QVERIFY(ink->bounds().right() < 300);
    QVERIFY(ink->bounds().bottom() < 200);

    // Released off the pad: the stroke still ends.
    m_stage->pointerUp(toStage(QPointF(100, 850)), 3);
    QCOMPARE(m_pad->int_Gestures_Num, 1);
    QCOMPARE(*m_pad->arr_Gestures_Point_All, StrokeList({{60, 70, 120, 90}}));
    // The release is listened for on the root, so it ends the stroke wherever it happens. Both
    // listeners must go with the stroke, or later moves would be taken for writing.
    QVERIFY(!root->hasEventListener(EventType::PointerUp));
    QVERIFY(!symbol->hasEventListener(EventType::PointerMove));

    m_stage->pointerMove(toStage(QPointF(200, 200)), 3);
    QVERIFY(m_pad->arr_Gestures_Point.isEmpty());

    // A second touch through the real pointer lands after the first.
    m_stage->pointerDown(toStage(QPointF(400, 400)), 0);
    // Another pointer number than before: the pad is not tied to the one that wrote first.
    m_stage->pointerMove(toStage(QPointF(410, 420)), 0);
    m_stage->pointerUp(toStage(QPointF(410, 420)), 0);
    QCOMPARE(*m_pad->arr_Gestures_Point_All, StrokeList({{60, 70, 120, 90}, {410, 420}}));
    QCOMPARE(m_pad->int_Gestures_Num, 2);
}

void TestHandWriting::removeDuringStroke()
{
    // Worked out before the removal, because toStage() needs the symbol that FunRemove() takes
    // away.
    const QPointF later = toStage(QPointF(70, 70));
    m_stage->pointerDown(toStage(QPointF(50, 50)), 1);
    m_stage->pointerMove(toStage(QPointF(60, 60)), 1);
    // Keeps the list at hand, so it can be checked after the removal that the broken-off stroke
    // was not added.
    const std::shared_ptr<StrokeList> strokes = m_pad->arr_Gestures_Point_All;

    m_pad->FunRemove();
    QCOMPARE(m_pad->numChildren(), 0);
    QVERIFY(!m_stage->root()->hasEventListener(EventType::PointerUp));
    // The touch goes on after the pad's parts are gone; neither the move nor the release may reach
    // the old stroke.
    m_stage->pointerMove(later, 1);
    m_stage->pointerUp(later, 1);
    TestSupport::flushDeletes();
    QCOMPARE(m_pad->int_Gestures_Num, 0);
    QVERIFY(strokes->isEmpty());
    QVERIFY(!m_pad->sprite_HandWriting);

    // Presses where the pad was reach nothing of it.
    m_stage->pointerDown(QPointF(40, 100), 1);
    m_stage->pointerUp(QPointF(40, 100), 1);
    // Stage (40, 100) was pad (80, 100), given directly because toStage() no longer has a symbol
    // to go through.
    QCOMPARE(m_pad->int_Gestures_Num, 0);
}

QUELVA_TEST_MAIN(TestHandWriting)
#include "tst_handwriting.moc"
