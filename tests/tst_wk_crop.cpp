// The crop screen: its geometry (layout, box, bounds, panning, handles,
// re-expanding, zoom, turns), the grey filter and the cut at the
// photograph's resolution, the screen driven by pointer input, leaving with
// and without pending pictures, and the pinch reaching screens from the
// stage's view.
#include "DivozOdedur/Face/CropGeometry.h"
#include "DivozOdedur/Face/Face_WK_PictureHandle_S.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/BackKey.h"
#include "Platform/Bitmap.h"
#include "Platform/MovieClip.h"
#include "Platform/Pinch.h"
#include "Platform/Stage.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QGestureEvent>
#include <QGraphicsView>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;
using G = CropGeometry;
// The expected positions below follow from this height: the crop area runs from y = 100 to 926 and
// from x = 20 to 620, so its middle is y = 513. Changing it shifts nearly all the numbers in the
// tables.
constexpr double ShowHeight = 1136;

// The photograph of the examples, 3000 x 2000 on a screen 1136 high.
G photographGeometry(int rightTurns = 0)
{
    // At most one of the two loops runs. A positive count turns right, a negative one left, so -1
    // reaches 270 degrees by the left button and 3 would reach it by the right one.
    G g;
    g.FunStart(ShowHeight, 3000, 2000);
    for (int i = 0; i < rightTurns; ++i)
        g.TurnRightBtn();
    for (int i = 0; i > rightTurns; --i)
        g.TurnLeftBtn();
    return g;
}

// The tolerance is absolute, because the scales include fractions such as 3000 / 900 and some
// expected coordinates are 0, where a purely relative comparison has nothing to scale by.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

bool nearRect(const QRectF &a, const QRectF &b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

// The numbers are printed with six significant digits, so two rectangles that differ by less than
// that can look alike in a failure message.
QByteArray describe(const QRectF &r)
{
    return u"(%1, %2, %3 x %4)"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toUtf8();
}

// This has to be a macro: QVERIFY2 returns from the function it stands in, and here that is the
// test itself, so a mismatch ends the test. Both arguments are named twice in the expansion, so
// pass expressions without side effects.
#define COMPARE_RECT(actual, expected) \
    QVERIFY2(nearRect((actual), (expected)), QByteArray(describe(actual) + " != " + describe(expected)).constData())

// Rows [from, to) of an opaque photograph in one colour, the rest in another.
QImage bandedPhotograph(QSize size, int from, int to, QColor band, QColor rest)
{
    // RGB32 stores one QRgb per pixel, which is what lets the loop fill a scan line as an array of
    // QRgb. The rows must satisfy 0 <= from and to <= height, as scanLine is not given any other
    // check here.
    QImage image(size, QImage::Format_RGB32);
    image.fill(rest);
    for (int y = from; y < to; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line, line + size.width(), band.rgb());
    }
    return image;
}

// Reads the red channel only, which is enough once the three channels are known to be equal. The
// test grey() compares whole pixels to establish that.
int greyAt(const QImage &image, int x, int y)
{
    return qRed(image.pixel(x, y));
}

} // namespace

// QObject has to stay the first base, as moc requires. Qt Test runs the private slots in the order
// of their declaration, and calls each test once per row of the _data slot that shares its name,
// with init() and cleanup() around each row.
class TestWkCrop : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // The model
    void layout_data();
    void layout();
    void fourTurnsComeBack();
    void handles_data();
    void handles();
    void heightAloneNeverZooms();
    void pushingTheBoxPans_data();
    void pushingTheBoxPans();
    void zoom_data();
    void zoom();
    void tinyBoxMakesNoSize();
    void grey_data();
    void grey();
    void matrixRowsMakeTheirChannels();

    // The cut
    void cutTakesTheBoxedRows();
    void cutOfTurnedPhotograph();
    void cutIsWhiteWhereNothingIs();

    // The screen
    void waitsForThePhotograph();
    void draggingAHandleReexpands_data();
    void draggingAHandleReexpands();
    void draggingTheBoxFollowsTheStage();
    void knobGreysDisplayAndCut_data();
    void knobGreysDisplayAndCut();
    void nextGivesTheCut_data();
    void nextGivesTheCut();
    void nextWithoutAPixelDoesNothing();
    void pinchZoomsTheScreen();
    void handlesFollowTheBoxSize_data();
    void handlesFollowTheBoxSize();
    void leavingWithNothingPending();
    void questionBackKeyOnlyCloses();
    void questionAnswers_data();
    void questionAnswers();

    // The pinch from the stage's view
    void viewReportsPinchGesture();
    void viewReportsTwoFingerPinch();
    void ctrlWheelZooms_data();
    void ctrlWheelZooms();

private:
    Face_WK_PictureHandle_S *open(const QImage &photograph);
    DisplayObject *handle(int h) const;
    Bitmap *shownCopy(const QString &layer) const;
    void drag(DisplayObject *object, QPointF by, int steps = 3);
    void dragFrom(QPointF at, QPointF by, int steps = 3);

    // Becomes null by itself when the screen is deleted. The model and cut tests never open a
    // screen, so it is also null when cleanup() runs after them.
    QPointer<Face_WK_PictureHandle_S> m_screen;
    // Names of the screen's outgoing events in the order they arrived. Comparing the whole list
    // also catches an event sent twice or an extra one.
    QStringList m_seen;
};

void TestWkCrop::initTestCase()
{
    initScreens();
}

void TestWkCrop::init()
{
    setUpStage(ShowHeight);
    Show_Loading::FunInit(ShowHeight);
    // The pending and batch lists are static, so they outlive a screen and a test. Without this
    // reset the two pictures left by questionAnswers() would make a later screen ask its question
    // where a test expects a plain exit.
    V::WK_UnHandlePat_Num = 0;
    V::WK_UnHandlePat_Picture.clear();
    V::WK_UnHandlePat_Gestures.clear();
    V::WK_HandlePat_Num = 0;
    V::WK_HandlePat_Picture.clear();
    V::WK_HandlePat_Gestures.clear();
    m_seen.clear();
}

void TestWkCrop::cleanup()
{
    Show_Loading::FunRemove();
    // The fixture takes the stage down together with whatever screen the test opened.
    tearDownStage(m_screen);
}

Face_WK_PictureHandle_S *TestWkCrop::open(const QImage &photograph)
{
    auto *screen = new Face_WK_PictureHandle_S;
    m_screen = screen;
    // The listeners are attached before the screen is hosted and shown, so an event sent during
    // either step would be recorded too.
    for (const QString &event : {FaceEvent::FunFinish, FaceEvent::FunExit, FaceEvent::FunHandleExam})
        screen->addEventListener(event, [this, event](Event &) { m_seen.append(event); }, this);
    host(screen);
    screen->FunShow();
    // A null image leaves the screen in its waiting state, which waitsForThePhotograph() relies
    // on. Otherwise the screen gets two images that share no pixel data, because copy() makes a
    // deep copy.
    if (!photograph.isNull())
        screen->FunShowOriginalPicture(photograph, photograph.copy());
    return screen;
}

DisplayObject *TestWkCrop::handle(int h) const
{
    // Handles are numbered corners first, then sides, while the parts count each group from 1.
    // Handle 0 is therefore mc_Point1, and G::Top is mc_Side1. Reordering the enumeration would
    // break this mapping.
    return m_screen->part(h < G::Top ? u"mc_Point%1"_s.arg(h + 1) : u"mc_Side%1"_s.arg(h - G::Top + 1));
}

Bitmap *TestWkCrop::shownCopy(const QString &layer) const
{
    DisplayObject *holder = m_screen->part(layer);
    // Gives null when the layer is absent, empty, or holds something other than a Bitmap as its
    // first child.
    return holder && holder->numChildren() > 0 ? qobject_cast<Bitmap *>(holder->childAt(0)) : nullptr;
}

void TestWkCrop::dragFrom(QPointF at, QPointF by, int steps)
{
    // The pointer goes to the target in equal steps, and the last move already lies on the point
    // of release. The number of steps matters where moves add up, as in panning, or where a size
    // on the way leaves a trace.
    m_stage->pointerDown(at);
    for (int i = 1; i <= steps; ++i)
        m_stage->pointerMove(at + by * (double(i) / steps));
    m_stage->pointerUp(at + by);
}

void TestWkCrop::drag(DisplayObject *object, QPointF by, int steps)
{
    // A failure here returns from drag() only. The calling test is marked as failed but carries on
    // with its next line.
    QVERIFY(object);
    // The press lands on the object's own origin, converted to stage coordinates, so the object's
    // current position decides where the drag starts.
    dragFrom(object->localToStage(QPointF(0, 0)), by, steps);
}

// --- the model --------------------------------------------------------------

void TestWkCrop::layout_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<QRectF>("picture");
    QTest::addColumn<QRectF>("box");
    // A range is written as a rectangle whose corners are the smallest and the largest allowed
    // position. Width 0 means that the position is fixed in x, as it is for a box as wide as the
    // area.
    QTest::addColumn<QRectF>("boxRange");     // of the box's top-left corner
    QTest::addColumn<QRectF>("pictureRange"); // of the picture's
    // Offset in photograph pixels that brings the turned photograph back to positive coordinates.
    // A quarter turn to the right puts 3000 x 2000 at x from -2000 to 0, hence (2000, 0).
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QSize>("cut");
    // The start is rounded and the size is cut down. Turned right, the box starts 350 units into
    // the picture: 350 * 3000 / 900 = 1166.67 gives 1167, while 200 units make 666.67 and give
    // 666.
    QTest::addColumn<QPoint>("cutFrom");
    // Both are fitted to the width of 600 and centred on y = 513. Flat: 2000 * 600 / 3000 = 400
    // high, so the top is 513 - 200 = 313. Turned: 3000 * 600 / 2000 = 900 high, so the top is 513
    // - 450 = 63.
    const QRectF flat(20, 313, 600, 400);
    const QRectF tall(20, 63, 600, 900);
    // One unit is 3000 / 600 = 5 pixels here. The box is 200 high, giving 1000 rows, and starts
    // 100 below the picture's top, giving row 500. Its top may go down to 713 - 200 = 513.
    QTest::newRow("unturned") << 0 << flat << QRectF(20, 413, 600, 200) << QRectF(20, 313, 0, 200)
                              << QRectF(20, 313, 0, 0) << QPointF(0, 0) << QSize(3000, 1000) << QPoint(0, 500);
    // Taller than the area: the box's top from 100 to 726, the picture's
    // from 26 to 100; r = 3000 / 900.
    QTest::newRow("right") << 1 << tall << QRectF(20, 413, 600, 200) << QRectF(20, 100, 0, 626)
                           << QRectF(20, 26, 0, 74) << QPointF(2000, 0) << QSize(2000, 666) << QPoint(0, 1167);
    QTest::newRow("half") << 2 << flat << QRectF(20, 413, 600, 200) << QRectF(20, 313, 0, 200)
                          << QRectF(20, 313, 0, 0) << QPointF(3000, 2000) << QSize(3000, 1000) << QPoint(0, 500);
    QTest::newRow("left from 0") << -1 << tall << QRectF(20, 413, 600, 200) << QRectF(20, 100, 0, 626)
                                 << QRectF(20, 26, 0, 74) << QPointF(0, 3000) << QSize(2000, 666) << QPoint(0, 1167);
}

void TestWkCrop::layout()
{
    QFETCH(int, turns);
    QFETCH(QRectF, picture);
    QFETCH(QRectF, box);
    QFETCH(QRectF, boxRange);
    QFETCH(QRectF, pictureRange);
    QFETCH(QPointF, offset);
    QFETCH(QSize, cut);
    QFETCH(QPoint, cutFrom);
    // The geometry is used without any screen, so a failure here lies in the model and not in the
    // input or the display.
    const G g = photographGeometry(turns);
    COMPARE_RECT(g.picture(), picture);
    COMPARE_RECT(g.box(), box);
    COMPARE_RECT(QRectF(QPointF(g.num_Cut_MinX, g.num_Cut_MinY), QPointF(g.num_Cut_MaxX, g.num_Cut_MaxY)), boxRange);
    COMPARE_RECT(QRectF(QPointF(g.num_Picture_MinX, g.num_Picture_MinY), QPointF(g.num_Picture_MaxX, g.num_Picture_MaxY)),
                 pictureRange);
    QCOMPARE(g.turnOffset(), offset);
    QCOMPARE(g.cutSize(), cut);
    QCOMPARE(g.cutSource(), QRect(cutFrom, cut));
}

void TestWkCrop::fourTurnsComeBack()
{
    G g = photographGeometry();
    const QRectF start = g.picture();
    // A zoom and a pan are dropped by the next turn.
    g.PictureZoomHandler(2, 2);
    // The frame is 2 to the right of the only allowed x, 20, which pans the doubled picture
    // sideways. Both changes must be gone after the turns.
    g.FunMoveCut({22, 413}, G::PushFactor);
    for (int i = 0; i < 4; ++i)
        g.TurnRightBtn();
    QCOMPARE(g.int_Picture_Rotation, 0);
    COMPARE_RECT(g.picture(), start);
    COMPARE_RECT(g.box(), QRectF(20, 413, 600, 200));
    // A left turn from 0 wraps round to 270 instead of giving -90.
    g.TurnLeftBtn();
    QCOMPARE(g.int_Picture_Rotation, 270);
}

// Narrowing the box magnifies picture and box by 600 / new width, about the box's top-left corner.
// To 420 the box is 400 wide, so the factor is 1.5: the picture's top becomes 413 - 100 * 1.5 =
// 263 and the box 300 high. From the left to 220, the picture's left becomes 20 - 200 * 1.5 =
// -280.
void TestWkCrop::handles_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRectF>("picture");
    QTest::addColumn<QRectF>("box");
    // The lowest top the box may take is the smaller of area bottom and picture bottom, less the
    // box's height. For the first row the picture ends at 263 + 600 = 863, so it is 863 - 300 =
    // 563 rather than 926 - 300 = 626.
    QTest::addColumn<double>("boxTopMax");
    // The left two thirds of the region, 1.5 times as large.
    QTest::newRow("right side to 420") << int(G::Right) << QPointF(420, 513) << QRectF(20, 263, 900, 600)
                                       << QRectF(20, 413, 600, 300) << 563.0;
    // The right two thirds.
    QTest::newRow("left side to 220") << int(G::Left) << QPointF(220, 513) << QRectF(-280, 263, 900, 600)
                                      << QRectF(20, 413, 600, 300) << 563.0;
    // Corner: right edge 420 and top 313, magnified about the top.
    QTest::newRow("top-right corner") << int(G::TopRight) << QPointF(420, 313) << QRectF(20, 313, 900, 600)
                                      << QRectF(20, 313, 600, 450) << 463.0;
    // Held 50 wide, then the box is cut off at the area's bottom (926).
    QTest::newRow("right side past its end") << int(G::Right) << QPointF(0, 513) << QRectF(20, -787, 7200, 4800)
                                             << QRectF(20, 413, 600, 513) << 926.0 - 513;
    // Held 50 high against the bottom edge; top held on the picture.
    QTest::newRow("top side far down") << int(G::Top) << QPointF(320, 900) << QRectF(20, 313, 600, 400)
                                       << QRectF(20, 563, 600, 50) << 663.0;
    // The target 0 lies above the picture, so the top stops at 313 and the box reaches from there
    // to its unchanged bottom at 613.
    QTest::newRow("top side far up") << int(G::Top) << QPointF(320, 0) << QRectF(20, 313, 600, 400)
                                     << QRectF(20, 313, 600, 300) << 413.0;
    // The mirror case: the bottom stops at the picture's end, 313 + 400 = 713, which leaves 713 -
    // 413 = 300 for the height.
    QTest::newRow("bottom side far down") << int(G::Bottom) << QPointF(320, 2000) << QRectF(20, 313, 600, 400)
                                          << QRectF(20, 413, 600, 300) << 413.0;
}

void TestWkCrop::handles()
{
    QFETCH(int, handle);
    QFETCH(QPointF, to);
    QFETCH(QRectF, picture);
    QFETCH(QRectF, box);
    QFETCH(double, boxTopMax);
    G g = photographGeometry();
    const auto h = G::Handle(handle);
    const QRectF range = g.handleRange(h);
    // The row's target is brought into the handle's range before the model sees it. That is how
    // (0, 513) becomes a box 50 wide, magnified 600 / 50 = 12 times to a picture of 7200 x 4800.
    const QPointF held(std::clamp(to.x(), range.left(), range.right()), std::clamp(to.y(), range.top(), range.bottom()));
    g.FunMoveHandle(h, held);
    g.FunReleaseHandle(h, held);
    COMPARE_RECT(g.picture(), picture);
    COMPARE_RECT(g.box(), box);
    QVERIFY2(near(g.num_Cut_MaxY, boxTopMax), QByteArray::number(g.num_Cut_MaxY));
    // Holds for each row, including those that push a handle far past its end.
    QVERIFY(g.box().width() >= G::MinBox && g.box().height() >= G::MinBox);
}

void TestWkCrop::heightAloneNeverZooms()
{
    G g = photographGeometry();
    for (const auto h : {G::Top, G::Bottom}) {
        // The handle's position is read anew on each pass, after the earlier change. The top goes
        // from 413 to 353, then the bottom from 613 to 673, which makes the box 320 high.
        const QPointF at = g.handlePos(h) + QPointF(0, h == G::Top ? -60 : 60);
        g.FunMoveHandle(h, at);
        g.FunReleaseHandle(h, at);
    }
    COMPARE_RECT(g.picture(), QRectF(20, 313, 600, 400));
    // The width is still the full 600, so there is nothing to magnify and the picture stays where
    // it was.
    COMPARE_RECT(g.box(), QRectF(20, 353, 600, 320));
}

void TestWkCrop::pushingTheBoxPans_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<double>("zoom");
    // Where the finger tries to hold the box, up to 2 units beyond its permitted range. The
    // picture moves the opposite way by a multiple of that excess.
    QTest::addColumn<QPointF>("frame"); // held there for several moves
    QTest::addColumn<int>("moves");
    // Includes the last small step made by the release. In the first row 63 + 10 for the move + 2
    // for the release gives 75.
    QTest::addColumn<QRectF>("picture"); // after the release there
    QTest::addColumn<QPointF>("box");
    // 2 past the top: 10 down per move until the picture's top reaches 100.
    QTest::newRow("up, one move") << 1 << 1.0 << QPointF(20, 98) << 1 << QRectF(20, 75, 600, 900) << QPointF(20, 100);
    // Five moves would bring the top to 63 + 50 = 113, but it stops at 100, since otherwise a gap
    // would open between the area's top and the picture.
    QTest::newRow("up, to the limit") << 1 << 1.0 << QPointF(20, 98) << 5 << QRectF(20, 100, 600, 900)
                                      << QPointF(20, 100);
    // The lowest box position is 726, so 728 is again 2 too far: 63 - 10 - 10 - 2 = 41.
    QTest::newRow("down past the bottom") << 1 << 1.0 << QPointF(20, 728) << 2 << QRectF(20, 41, 600, 900)
                                          << QPointF(20, 726);
    // A picture within the area's height cannot move up or down.
    QTest::newRow("flat picture") << 0 << 1.0 << QPointF(20, 311) << 3 << QRectF(20, 313, 600, 400)
                                  << QPointF(20, 313);
    // Wider than the area: pushed right, it moves left; its left edge
    // never passes 20.
    QTest::newRow("zoomed, right") << 0 << 1.5 << QPointF(22, 413) << 2 << QRectF(-2, 263, 900, 600)
                                   << QPointF(20, 413);
    // Pushing left would move the picture right, but its left edge already stands at 20, so
    // nothing changes.
    QTest::newRow("zoomed, left") << 0 << 1.5 << QPointF(18, 413) << 2 << QRectF(20, 263, 900, 600)
                                  << QPointF(20, 413);
}

void TestWkCrop::pushingTheBoxPans()
{
    QFETCH(int, turns);
    QFETCH(double, zoom);
    QFETCH(QPointF, frame);
    QFETCH(int, moves);
    QFETCH(QRectF, picture);
    QFETCH(QPointF, box);
    G g = photographGeometry(turns);
    // A factor of 1.0 changes nothing, so the rows without zoom can take the same path.
    g.PictureZoomHandler(zoom, zoom);
    const QRectF range = g.boxDragRange();
    // The drag range is wider than the box's own range, and that surplus is what makes pushing
    // possible. A row outside it would describe a position the frame cannot take.
    QVERIFY(range.contains(frame));
    // The frame does not move between these calls. Each call pans once more, so the picture keeps
    // sliding while the finger stays beyond the limit.
    for (int i = 0; i < moves; ++i)
        g.FunMoveCut(frame, G::PushFactor);
    // The release uses the smaller factor, here one unit of pan per unit of excess, and puts the
    // box back inside its range.
    g.FunMoveCut(frame, G::ReleasePushFactor);
    COMPARE_RECT(g.picture(), picture);
    QCOMPARE(g.box().topLeft(), box);
}

void TestWkCrop::zoom_data()
{
    // The two factors come separately, as a pinch reports them, but the picture keeps its
    // proportions, so one factor has to be chosen.
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<QRectF>("picture");
    // Out on a picture filling the width: held at 1.
    QTest::newRow("out") << 0.8 << 0.7 << QRectF(20, 313, 600, 400);
    // In, about the box's top-left corner (20, 413).
    QTest::newRow("in by 1.5") << 1.5 << 1.5 << QRectF(20, 263, 900, 600);
    // With 1.2 chosen the picture is 720 x 480, and its top is 413 - 100 * 1.2 = 293.
    QTest::newRow("mixed takes the larger") << 1.2 << 0.9 << QRectF(20, 293, 720, 480);
    QTest::newRow("no change") << 1.0 << 1.0 << QRectF(20, 313, 600, 400);
    QTest::newRow("zero is ignored") << 0.0 << 0.0 << QRectF(20, 313, 600, 400);
    // One unusable factor is enough to drop the whole step, although the other one, 1.5, would be
    // valid.
    QTest::newRow("not a number is ignored") << qQNaN() << 1.5 << QRectF(20, 313, 600, 400);
}

void TestWkCrop::zoom()
{
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(QRectF, picture);
    G g = photographGeometry();
    g.PictureZoomHandler(sx, sy);
    COMPARE_RECT(g.picture(), picture);
    // Zooming changes the picture under the box and never the box itself, in each of these rows.
    COMPARE_RECT(g.box(), QRectF(20, 413, 600, 200));
    // Zooming out again stops where the picture reaches the right edge.
    g.PictureZoomHandler(0.1, 0.1);
    // After the 1.5 zoom the right edge stands at 920. A tenth of that size would uncover part of
    // the box, so the zoom ends at 620, with the picture again 600 wide.
    QVERIFY2(near(g.num_Picture_X + g.num_Picture_Width, 620), describe(g.picture()));
}

void TestWkCrop::tinyBoxMakesNoSize()
{
    G g = photographGeometry();
    g.PictureZoomHandler(5000, 5000);
    // 3000 pixels over 3,000,000 units: the box covers 0.6 x 0.2 pixels.
    QVERIFY(g.cutSize().isEmpty());
    // The picture shrinks to 30,000 units, a tenth of a pixel per unit, so the box of 600 x 200
    // covers 60 x 20 pixels. The empty size before was thus only a passing state.
    g.PictureZoomHandler(0.01, 0.01);
    QCOMPARE(g.cutSize(), QSize(60, 20));
}

void TestWkCrop::grey_data()
{
    QTest::addColumn<double>("knob");
    // The same weight applies to red, green and blue, and the offset is added to their sum.
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("white");
    QTest::addColumn<int>("black");
    // White: 3 * 0.2 * 255 + 77.47 = 230.47, rounded to 230. Black has only the offset, 77.47, and
    // gives 77.
    QTest::newRow("left end") << 0.0 << 0.2 << 77.47 << 230 << 77;
    QTest::newRow("start") << 60.0 << 0.5 << 35.56 << 255 << 36;
    // White would be 3 * 0.8 * 255 - 6.35 = 605.65 and black -6.35. Both are clamped to the range
    // 0 to 255.
    QTest::newRow("right end") << 120.0 << 0.8 << -6.35 << 255 << 0;
}

void TestWkCrop::grey()
{
    QFETCH(double, knob);
    QFETCH(double, weight);
    QFETCH(double, offset);
    QFETCH(int, white);
    QFETCH(int, black);
    QVERIFY(std::abs(CropGrey::weight(knob) - weight) < 1e-9);
    QVERIFY(std::abs(CropGrey::offset(knob) - offset) < 1e-9);
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(1, 0, qRgb(0, 0, 0));
    image.setPixel(2, 0, qRgba(255, 0, 0, 128)); // alpha stays
    const QImage grey = ColorMatrixFilter::apply(image, CropGrey::matrix(knob));
    QCOMPARE(grey.pixel(0, 0), qRgb(white, white, white));
    QCOMPARE(grey.pixel(1, 0), qRgb(black, black, black));
    QCOMPARE(qAlpha(grey.pixel(2, 0)), 128);
    // Pure red contributes through one weight only. At the left end that is 0.2 * 255 + 77.47 =
    // 128.47, so 128. The half-transparent pixel must not darken this value, as ARGB32 is not
    // premultiplied.
    const int red = std::clamp(int(std::lround(weight * 255 + offset)), 0, 255);
    QCOMPARE(greyAt(grey, 2, 0), red);
    QCOMPARE(qGreen(grey.pixel(2, 0)), red);
}

void TestWkCrop::matrixRowsMakeTheirChannels()
{
    // Red from blue, green from red plus 10, blue from alpha, alpha halved.
    ColorMatrixFilter::Matrix m{};
    // The matrix has four rows of five, one row for each resulting channel: factors for red,
    // green, blue and alpha, then a constant. Entry m[row * 5 + column] is therefore m[2] for blue
    // into red and m[9] for the constant of green.
    m[2] = 1;
    m[5] = 1;
    m[9] = 10;
    m[13] = 1;
    m[18] = 0.5;
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 100, 50, 250));
    // From (200, 100, 50, 250): red is 50, green 200 + 10 = 210, blue 250, alpha 250 / 2 = 125.
    // Each result is taken from the original pixel, not from channels already replaced.
    QCOMPARE(ColorMatrixFilter::apply(image, m).pixel(0, 0), qRgba(50, 210, 250, 125));
    QCOMPARE(ColorMatrixFilter::apply(image, ColorMatrixFilter::identity()).pixel(0, 0), image.pixel(0, 0));
}

// --- the cut ----------------------------------------------------------------

void TestWkCrop::cutTakesTheBoxedRows()
{
    // Rows 500 to 1499 white, the others black: the cut is exactly the band.
    const QImage photo = bandedPhotograph({3000, 2000}, 500, 1500, Qt::white, Qt::black);
    const G g = photographGeometry();
    // The knob at 0 turns white into 230 and black into 77, so both differ from the plain white
    // used for empty places.
    const QImage cut = ColorMatrixFilter::cutTurned(photo, 0, g.cutSource(), g.cutSize(), CropGrey::matrix(0));
    QCOMPARE(cut.size(), QSize(3000, 1000));
    // The four corners and a middle point. A cut shifted by a single row in either direction would
    // bring a black row, 77, to the top or the bottom.
    for (const QPoint p : {QPoint(0, 0), QPoint(2999, 0), QPoint(0, 999), QPoint(2999, 999), QPoint(1500, 500)})
        QCOMPARE(greyAt(cut, p.x(), p.y()), 230);
    QCOMPARE(qAlpha(cut.pixel(0, 0)), 255);
}

void TestWkCrop::cutOfTurnedPhotograph()
{
    // The photograph's lower half white: turned right it lies on the left.
    const QImage photo = bandedPhotograph({3000, 2000}, 1000, 2000, Qt::white, Qt::black);
    const G g = photographGeometry(1);
    const QImage cut = ColorMatrixFilter::cutTurned(photo, 90, g.cutSource(), g.cutSize(), CropGrey::matrix(0));
    QCOMPARE(cut.size(), QSize(2000, 666));
    QCOMPARE(greyAt(cut, 0, 0), 230);
    // Columns 0 to 999 come from the white half and 1000 to 1999 from the black one. Checking both
    // sides of that border would reveal a turn the wrong way or a shift by one column.
    QCOMPARE(greyAt(cut, 999, 665), 230);
    QCOMPARE(greyAt(cut, 1000, 0), 77);
    QCOMPARE(greyAt(cut, 1999, 665), 77);
}

void TestWkCrop::cutIsWhiteWhereNothingIs()
{
    // A black photograph with a transparent column, and a box reaching 100
    // units below it.
    QImage photo(300, 200, QImage::Format_ARGB32);
    photo.fill(Qt::black);
    for (int y = 0; y < 200; ++y)
        photo.setPixel(10, y, qRgba(0, 0, 0, 0));
    G g;
    g.FunStart(ShowHeight, 300, 200);
    // Set directly, because the handles and the zoom keep the box within the picture and could not
    // produce this overhang.
    g.num_Cut_Height = 400; // from 413 to 813; the picture ends at 713
    // Half a pixel per unit: the cut starts at row (413 - 313) / 2 = 50 and is 400 / 2 = 200 rows
    // high. The photograph has 150 rows left from there, so rows 150 to 199 have no source.
    const QImage cut = ColorMatrixFilter::cutTurned(photo, 0, g.cutSource(), g.cutSize(), CropGrey::matrix(60));
    QCOMPARE(cut.size(), QSize(300, 200));
    QCOMPARE(greyAt(cut, 0, 0), 36);
    // The transparent pixel is black underneath, so filtering its colour alone would have given
    // 36. Transparency has to count as white paper.
    QCOMPARE(greyAt(cut, 10, 0), 255);
    QCOMPARE(greyAt(cut, 0, 149), 36);
    QCOMPARE(greyAt(cut, 0, 150), 255);
    // The cut is opaque even in the rows that no photograph covers.
    QCOMPARE(qAlpha(cut.pixel(0, 199)), 255);
}

// --- the screen -------------------------------------------------------------

void TestWkCrop::waitsForThePhotograph()
{
    // A null image makes open() skip the photograph, so the screen stays as FunShow() left it.
    open({});
    QVERIFY(Show_Loading::isShown());
    QCOMPARE(Show_Loading::caption(), u"加载图片..."_s);
    QVERIFY(m_screen->part(u"mc_ZheGai"_s)->isVisible());
    QVERIFY(m_screen->sprite_Top);
    QCOMPARE(m_screen->sprite_Top->str_Title_Name, u"razo"_s);
    QCOMPARE(m_screen->part(u"btn_Next"_s)->y(), ShowHeight - 60);
    QCOMPARE(m_screen->part(u"mc_PictureChange"_s)->y(), ShowHeight - 160);
    // Nothing to cut yet.
    tap(m_screen->part(u"btn_Next"_s));
    QVERIFY(m_seen.isEmpty());

    // The contents of these images are never set and do not matter, as only sizes, positions and
    // visibility are checked afterwards.
    m_screen->FunShowOriginalPicture(QImage(3000, 2000, QImage::Format_RGB32), QImage(3000, 2000, QImage::Format_RGB32));
    QVERIFY(!Show_Loading::isShown());
    QVERIFY(!m_screen->part(u"mc_ZheGai"_s)->isVisible());
    QCOMPARE(m_screen->knobX(), 60.0);
    for (const QString &layer : {u"mc_ShowPicture1"_s, u"mc_ShowPicture2"_s}) {
        DisplayObject *holder = m_screen->part(layer);
        QCOMPARE(holder->pos(), QPointF(20, 313));
        // The layer holds the photograph at full resolution and is scaled down to fit: 600 / 3000
        // = 0.2.
        QCOMPARE(holder->scaleX(), 0.2);
        QVERIFY(shownCopy(layer));
    }
    QCOMPARE(m_screen->part(u"mc_Mask"_s)->pos(), QPointF(20, 413));
    QCOMPARE(m_screen->part(u"mc_Mask"_s)->width(), 600.0);
    QCOMPARE(m_screen->part(u"mc_Mask"_s)->height(), 200.0);
}

void TestWkCrop::draggingAHandleReexpands_data()
{
    QTest::addColumn<int>("handle");
    // Movement of the finger. The part that runs along the edge, such as 40 in the first row, must
    // have no effect on a side handle.
    QTest::addColumn<QPointF>("by");
    QTest::addColumn<QRectF>("picture");
    QTest::addColumn<QRectF>("box");
    QTest::newRow("right side") << int(G::Right) << QPointF(-200, 40) << QRectF(20, 263, 900, 600)
                                << QRectF(20, 413, 600, 300);
    QTest::newRow("left side") << int(G::Left) << QPointF(200, -40) << QRectF(-280, 263, 900, 600)
                               << QRectF(20, 413, 600, 300);
    QTest::newRow("bottom side") << int(G::Bottom) << QPointF(80, 50) << QRectF(20, 313, 600, 400)
                                 << QRectF(20, 413, 600, 250);
}

void TestWkCrop::draggingAHandleReexpands()
{
    QFETCH(int, handle);
    QFETCH(QPointF, by);
    QFETCH(QRectF, picture);
    QFETCH(QRectF, box);
    // Has the proportions of the 3000 x 2000 example, so the layout in units is the same, while
    // the pixel data stays small.
    open(QImage(300, 200, QImage::Format_RGB32));
    // The fetched variable handle hides the member function of that name, hence the explicit this.
    drag(this->handle(handle), by);
    COMPARE_RECT(m_screen->geometry().picture(), picture);
    COMPARE_RECT(m_screen->geometry().box(), box);
    DisplayObject *layer = m_screen->part(u"mc_ShowPicture2"_s);
    QCOMPARE(layer->pos(), picture.topLeft());
    // The layer's scale is screen units per photograph pixel: 900 / 300 = 3 after the
    // magnification, 600 / 300 = 2 where only the height changed.
    QCOMPARE(layer->scaleX(), picture.width() / 300);
    QCOMPARE(m_screen->part(u"mc_Mask"_s)->pos(), box.topLeft());
    QCOMPARE(m_screen->part(u"mc_Mask"_s)->height(), box.height());
    QCOMPARE(this->handle(G::BottomRight)->pos(), box.bottomRight());
    // The drag has ended: further moves change nothing.
    m_stage->pointerMove({300, 300});
    COMPARE_RECT(m_screen->geometry().box(), box);
}

void TestWkCrop::draggingTheBoxFollowsTheStage()
{
    // Turned right, the picture reaches past the area: pushing the box up
    // pans it down, the finger far outside the frame.
    open(QImage(300, 200, QImage::Format_RGB32));
    tap(m_screen->part(u"btn_TurnRight"_s));
    COMPARE_RECT(m_screen->geometry().picture(), QRectF(20, 63, 600, 900));
    DisplayObject *frame = m_screen->part(u"mc_Cut"_s);
    // The middle of the 600 x 200 frame, well away from the handles on its edges. The box then
    // moves by the pointer's distance from this point.
    const QPointF at = frame->localToStage({300, 100});
    m_stage->pointerDown(at);
    m_stage->pointerMove(at + QPointF(0, -200)); // box at 213
    QCOMPARE(m_screen->geometry().box().topLeft(), QPointF(20, 213));
    // The finger asks for 413 - 600 = -187, but the frame is held at 98. The pan depends on these
    // 2 units and not on the finger's distance: 63 + 10 = 73.
    m_stage->pointerMove(at + QPointF(0, -600)); // held at 98: 2 past
    QCOMPARE(m_screen->geometry().num_Picture_Y, 73.0);
    // One unit more of finger movement leaves the frame at 98, yet the picture advances by another
    // 10, because each move event pans.
    m_stage->pointerMove(at + QPointF(0, -601));
    QCOMPARE(m_screen->geometry().num_Picture_Y, 83.0);
    m_stage->pointerUp(at + QPointF(0, -601));
    // The release adds the last 2 units, and the box returns from 98 to its limit at 100.
    QCOMPARE(m_screen->geometry().num_Picture_Y, 85.0);
    QCOMPARE(m_screen->geometry().box().topLeft(), QPointF(20, 100));
    QCOMPARE(m_screen->part(u"mc_ShowPicture1"_s)->y(), 85.0);
    // The frame follows the stage's pointer events during a drag, so it must stop listening on
    // release. Otherwise this move would carry the box back.
    m_stage->pointerMove(at);
    QCOMPARE(m_screen->geometry().box().topLeft(), QPointF(20, 100));
}

void TestWkCrop::knobGreysDisplayAndCut_data()
{
    QTest::addColumn<double>("by");
    // The knob starts at 60 and is held between 0 and 120, so -100 ends at 0 and 500 at 120.
    QTest::addColumn<double>("knob");
    QTest::addColumn<int>("white");
    QTest::newRow("to the left end") << -100.0 << 0.0 << 230;
    // At 5 the weight is 0.225 and the offset 73.98, so white becomes 172.13 + 73.98 = 246.1,
    // shown as 246.
    QTest::newRow("near the left end") << -55.0 << 5.0 << 246;
    QTest::newRow("to the right end") << 500.0 << 120.0 << 255;
}

void TestWkCrop::knobGreysDisplayAndCut()
{
    QFETCH(double, by);
    QFETCH(double, knob);
    QFETCH(int, white);
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(Qt::white);
    open(photo);
    auto *slider = m_screen->part<MovieClip>(u"mc_PictureChange.mc_Slider"_s);
    QVERIFY(slider);
    // Released off the knob: it shows its plain frame again.
    drag(slider, {by, 60});
    QCOMPARE(m_screen->knobX(), knob);
    QCOMPARE(slider->x(), knob);
    QCOMPARE(slider->currentFrame(), 1);
    for (const QString &layer : {u"mc_ShowPicture1"_s, u"mc_ShowPicture2"_s})
        QCOMPARE(greyAt(shownCopy(layer)->image(), 5, 5), white);
    // The photograph itself is not changed; the cut is greyed alike.
    QCOMPARE(m_screen->bitmap_Picture1.pixel(5, 5), qRgb(255, 255, 255));
    tap(m_screen->part(u"btn_Next"_s));
    QCOMPARE(m_seen, QStringList{FaceEvent::FunFinish});
    // The exported pixels get the same grey as the ones on display, so the user receives what the
    // screen showed.
    QCOMPARE(greyAt(m_screen->bitmap_Cut, 5, 5), white);
}

void TestWkCrop::nextGivesTheCut_data()
{
    QTest::addColumn<QString>("turn");
    QTest::addColumn<QSize>("size");
    // Unturned, the cut starts at row 500, in the black half: 36 with the knob at 60. A right turn
    // brings the white lower half to the left, a left turn brings the black upper half there.
    QTest::addColumn<int>("topLeftGrey");
    // The lower half of the photograph white, the upper black; knob at 60.
    QTest::newRow("unturned") << QString() << QSize(3000, 1000) << 36;
    QTest::newRow("turned right") << u"btn_TurnRight"_s << QSize(2000, 666) << 255;
    QTest::newRow("turned left") << u"btn_TurnLeft"_s << QSize(2000, 666) << 36;
}

void TestWkCrop::nextGivesTheCut()
{
    QFETCH(QString, turn);
    QFETCH(QSize, size);
    QFETCH(int, topLeftGrey);
    // Full size, because the expected sizes are in photograph pixels. A smaller image would give
    // the same picture on screen but a smaller cut.
    open(bandedPhotograph({3000, 2000}, 1000, 2000, Qt::white, Qt::black));
    if (!turn.isEmpty())
        tap(m_screen->part(turn));
    tap(m_screen->part(u"btn_Next"_s));
    QCOMPARE(m_seen, QStringList{FaceEvent::FunFinish});
    QCOMPARE(m_screen->bitmap_Cut.size(), size);
    QCOMPARE(greyAt(m_screen->bitmap_Cut, 0, 0), topLeftGrey);
}

void TestWkCrop::nextWithoutAPixelDoesNothing()
{
    open(QImage(300, 200, QImage::Format_RGB32));
    // The picture becomes 1,200,000 units wide for 300 pixels, so the box covers 0.15 x 0.05
    // pixels and there is nothing to cut.
    Pinch::instance()->FunPinch(2000, 2000);
    tap(m_screen->part(u"btn_Next"_s));
    QVERIFY(m_seen.isEmpty());
    QVERIFY(m_screen->bitmap_Cut.isNull());
    // Back to 12,000 units, or 0.025 pixels per unit, the box covers 600 * 0.025 = 15 by 5 pixels.
    // The refused tap must not have left the button dead.
    Pinch::instance()->FunPinch(0.01, 0.01);
    tap(m_screen->part(u"btn_Next"_s));
    QCOMPARE(m_seen, QStringList{FaceEvent::FunFinish});
    QCOMPARE(m_screen->bitmap_Cut.size(), QSize(15, 5));
}

void TestWkCrop::pinchZoomsTheScreen()
{
    open(QImage(300, 200, QImage::Format_RGB32));
    Pinch::instance()->FunPinch(1.5, 1.5);
    COMPARE_RECT(m_screen->geometry().picture(), QRectF(20, 263, 900, 600));
    // The fitted scale was 600 / 300 = 2, and the pinch multiplies it by 1.5.
    QCOMPARE(m_screen->part(u"mc_ShowPicture1"_s)->scaleX(), 3.0);
    COMPARE_RECT(m_screen->geometry().box(), QRectF(20, 413, 600, 200));
    // Taken down, the screen no longer listens.
    m_screen->FunRemove();
    // Pinch is one shared instance that outlives the screen, so a screen still connected after its
    // removal would go on zooming.
    Pinch::instance()->FunPinch(2, 2);
    COMPARE_RECT(m_screen->geometry().picture(), QRectF(20, 263, 900, 600));
}

void TestWkCrop::handlesFollowTheBoxSize_data()
{
    QTest::addColumn<double>("height"); // of the box, by the bottom handle
    QTest::addColumn<bool>("sidesShown");
    QTest::addColumn<double>("sideLength");  // left and right handles, along the edge
    QTest::addColumn<double>("topThickness");
    QTest::addColumn<double>("cornerHeight");
    // The side length in this row is never compared, because the left and right handles are hidden
    // at this height.
    QTest::newRow("low") << 60.0 << false << 100.0 << 100.0 << 60.0;
    QTest::newRow("middle") << 180.0 << true << 80.0 << 80.0 << 100.0;
    QTest::newRow("high") << 300.0 << true << 150.0 << 100.0 << 100.0;
}

void TestWkCrop::handlesFollowTheBoxSize()
{
    QFETCH(double, height);
    QFETCH(bool, sidesShown);
    QFETCH(double, sideLength);
    QFETCH(double, topThickness);
    QFETCH(double, cornerHeight);
    open(QImage(300, 200, QImage::Format_RGB32));
    // One move: sizes a box passes through on its way would stay.
    drag(handle(G::Bottom), {0, height - 200}, 1);
    // The box starts 200 high, so dragging the bottom by height - 200 gives the wanted height
    // directly. All the sizes below depend on it.
    QCOMPARE(m_screen->geometry().box().height(), height);
    for (const int side : {int(G::Right), int(G::Left)}) {
        QCOMPARE(handle(side)->isVisible(), sidesShown);
        // A hidden handle is not measured, as its size has no effect while it cannot be touched.
        if (sidesShown)
            QCOMPARE(handle(side)->childByName(u"mc_Back"_s)->width(), sideLength);
    }
    QCOMPARE(handle(G::Top)->childByName(u"mc_Back"_s)->height(), topThickness);
    QVERIFY(handle(G::Top)->isVisible());
    // Counts through the corner handles, which relies on TopLeft to BottomLeft being consecutive
    // values of the enumeration.
    for (int corner = G::TopLeft; corner <= G::BottomLeft; ++corner) {
        QCOMPARE(handle(corner)->childByName(u"mc_Back"_s)->height(), cornerHeight);
        QCOMPARE(handle(corner)->childByName(u"mc_Back"_s)->width(), 100.0);
    }
}

void TestWkCrop::leavingWithNothingPending()
{
    open(QImage(300, 200, QImage::Format_RGB32));
    m_key->press();
    QCOMPARE(m_seen, QStringList{FaceEvent::FunExit});
    QVERIFY(!shownTips(m_screen));
    // Cleared so that the second way out, the top bar's left button, is judged on its own. Both
    // must send the same single event.
    m_seen.clear();
    m_screen->sprite_Top->dispatchEvent(FaceEvent::FunLeftBtn);
    QCOMPARE(m_seen, QStringList{FaceEvent::FunExit});
    QCOMPARE(m_screen->sprite_Top->int_Left_BtnType, int(TopBarOptions::BackArrow));
}

void TestWkCrop::questionBackKeyOnlyCloses()
{
    V::WK_UnHandlePat_Num = 1;
    V::WK_UnHandlePat_Picture = {QImage(10, 10, QImage::Format_RGB32)};
    // Pictures and gestures are parallel lists, so each pending picture needs an entry here, even
    // an empty one.
    V::WK_UnHandlePat_Gestures = {QString()};
    open(QImage(300, 200, QImage::Format_RGB32));
    m_key->press();
    Face_Tips *tips = shownTips(m_screen);
    QVERIFY(tips);
    QCOMPARE(tips->str_Tips, Face_WK_PictureHandle_S::Question);
    // The question now holds the back key, so this press reaches it and not the screen behind. If
    // the screen got it as well, an exit event would show up in m_seen.
    m_key->press();
    // The closed question is removed by a deferred delete, which has to be carried out before
    // looking whether one is still shown.
    TestSupport::flushDeletes();
    QVERIFY(!shownTips(m_screen));
    QVERIFY(m_seen.isEmpty());
    QCOMPARE(V::WK_HandlePat_Num, 0);
    // The screen holds the key again and asks anew.
    m_key->press();
    QVERIFY(shownTips(m_screen));
}

void TestWkCrop::questionAnswers_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("event");
    // Size of the batch handed over for examination. 0 stands for the answer that leaves without
    // making one.
    QTest::addColumn<int>("batch");
    QTest::newRow("补充说明") << 0 << FaceEvent::FunHandleExam << 2;
    QTest::newRow("不补充") << 1 << FaceEvent::FunExit << 0;
}

void TestWkCrop::questionAnswers()
{
    QFETCH(int, button);
    QFETCH(QString, event);
    QFETCH(int, batch);
    // Two pending pictures and a left-over of a withdrawn one.
    V::WK_UnHandlePat_Num = 2;
    // Three pictures against a count of 2: the count decides, and the third is the left-over that
    // must not be handed on. The widths 11, 12 and 13 serve to tell them apart later.
    V::WK_UnHandlePat_Picture = {QImage(11, 10, QImage::Format_RGB32), QImage(12, 10, QImage::Format_RGB32),
                                 QImage(13, 10, QImage::Format_RGB32)};
    V::WK_UnHandlePat_Gestures = {u"a"_s, u"b"_s, u"c"_s};
    // An entry from an earlier batch. It has to be replaced and not added to, so the first picture
    // must afterwards be 11 wide and not 99.
    V::WK_HandlePat_Picture = {QImage(99, 9, QImage::Format_RGB32)};
    open(bandedPhotograph({300, 200}, 0, 100, Qt::white, Qt::black));
    // The photograph on show adds nothing.
    m_screen->sprite_Top->dispatchEvent(FaceEvent::FunLeftBtn);
    Face_Tips *tips = shownTips(m_screen);
    QVERIFY(tips);
    pressTipsButton(tips, button);
    TestSupport::flushDeletes();
    QVERIFY(!shownTips(m_screen));
    QCOMPARE(m_seen, QStringList{event});
    // Neither answer uses up the pending pictures. They are copied into the batch and keep their
    // count.
    QCOMPARE(V::WK_UnHandlePat_Num, 2);
    if (batch == 0) {
        QCOMPARE(V::WK_HandlePat_Num, 0);
        return;
    }
    QCOMPARE(V::WK_HandlePat_Num, batch);
    QCOMPARE(V::WK_HandlePat_Picture.size(), batch);
    QCOMPARE(V::WK_HandlePat_Picture.at(0).width(), 11);
    QCOMPARE(V::WK_HandlePat_Picture.at(1).width(), 12);
    QCOMPARE(V::WK_HandlePat_Gestures, (QStringList{u"a"_s, u"b"_s}));
}

// --- the pinch from the view --------------------------------------------------

void TestWkCrop::viewReportsPinchGesture()
{
    QSignalSpy pinched(Pinch::instance(), &Pinch::pinched);
    QWidget *viewport = m_stage->view()->viewport();
    QPinchGesture pinch;
    pinch.setChangeFlags(QPinchGesture::ScaleFactorChanged);
    pinch.setScaleFactor(1.25);
    // Sent straight to the viewport, where a graphics view receives its gesture events, so this
    // test does not depend on the recogniser.
    QGestureEvent event({&pinch});
    QCoreApplication::sendEvent(viewport, &event);
    QCOMPARE(pinched.size(), 1);
    QCOMPARE(pinched.at(0).at(0).toDouble(), 1.25);
    // A gesture has one scale factor, and it is passed on for both axes.
    QCOMPARE(pinched.at(0).at(1).toDouble(), 1.25);
    // A step that moved the fingers without scaling reports nothing.
    QPinchGesture moved;
    moved.setChangeFlags(QPinchGesture::CenterPointChanged);
    QGestureEvent other({&moved});
    QCoreApplication::sendEvent(viewport, &other);
    QCOMPARE(pinched.size(), 1);
}

void TestWkCrop::viewReportsTwoFingerPinch()
{
    // Real touches on the shown view, after single touch points have been
    // followed there: the recogniser makes the pinch of two fingers.
    QGraphicsView *view = m_stage->view();
    view->show();
    // The view must really be on screen before touches are sent, as its window has to exist to
    // receive them.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
    QPointingDevice *screen = touchScreen.get();
    QWidget *viewport = view->viewport();
    QTest::touchEvent(viewport, screen).press(0, {100, 500});
    QTest::touchEvent(viewport, screen).move(0, {120, 520});
    QTest::touchEvent(viewport, screen).release(0, {120, 520});
    // Created after the single-finger sequence, so only what the two fingers cause is counted.
    QSignalSpy pinched(Pinch::instance(), &Pinch::pinched);
    // Each touchEvent() statement sends one event when its temporary object is destroyed, so
    // chaining both points puts the two fingers into the same event.
    QTest::touchEvent(viewport, screen).press(0, {300, 500}).press(1, {340, 500});
    QTest::touchEvent(viewport, screen).move(0, {290, 500}).move(1, {350, 500});
    QTest::touchEvent(viewport, screen).move(0, {280, 500}).move(1, {360, 500});
    QTest::touchEvent(viewport, screen).move(0, {270, 500}).move(1, {370, 500});
    QTest::touchEvent(viewport, screen).release(0, {270, 500}).release(1, {370, 500});
    QVERIFY(!pinched.isEmpty());
    // Each report is relative to the step before, so the product gives the whole zoom.
    double total = 1;
    for (const QList<QVariant> &step : std::as_const(pinched)) {
        QCOMPARE(step.at(0), step.at(1));
        total *= step.at(0).toDouble();
    }
    // The fingers go from 40 to 100 apart, a factor of 2.5. The limit of 1.5 leaves room for
    // movement that passes before the recogniser reports the gesture.
    QVERIFY2(total > 1.5, QByteArray::number(total));
}

void TestWkCrop::ctrlWheelZooms_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("scale"); // 0: none reported
    // A delta of 120 is one notch of an ordinary wheel and zooms by 1.1. Two notches the other way
    // divide by 1.1 twice, so equal turns forth and back cancel out.
    QTest::newRow("ctrl, away") << int(Qt::ControlModifier) << 120 << 1.1;
    QTest::newRow("ctrl, towards") << int(Qt::ControlModifier) << -240 << 1 / (1.1 * 1.1);
    QTest::newRow("plain wheel") << int(Qt::NoModifier) << 120 << 0.0;
}

void TestWkCrop::ctrlWheelZooms()
{
    QFETCH(int, modifiers);
    QFETCH(int, delta);
    QFETCH(double, scale);
    QSignalSpy pinched(Pinch::instance(), &Pinch::pinched);
    QWidget *viewport = m_stage->view()->viewport();
    // The pixel delta is empty and only the angle delta is set, as with an ordinary mouse wheel,
    // so the zoom has to be taken from the angle.
    QWheelEvent wheel({300, 300}, viewport->mapToGlobal(QPointF(300, 300)), {}, {0, delta}, Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    if (scale == 0) {
        // Without Ctrl the wheel must not reach the screens as a pinch.
        QVERIFY(pinched.isEmpty());
        return;
    }
    QCOMPARE(pinched.size(), 1);
    QVERIFY(std::abs(pinched.at(0).at(0).toDouble() - scale) < 1e-9);
    QCOMPARE(pinched.at(0).at(1), pinched.at(0).at(0));
}

// The test class is declared in this source file, so the moc output has to be included at its end,
// after the declaration it refers to.
QUELVA_TEST_MAIN(TestWkCrop)
#include "tst_wk_crop.moc"
