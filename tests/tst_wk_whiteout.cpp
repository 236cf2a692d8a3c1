// The white-out screen and its pen layer: the picture's place under pinches
// and drags, strokes with the inner box, undo and redo, the stroke text and
// how it reads back, the pen knob, the clean JPEG, and the counting rule of
// the pending pictures across the screens of one capture run.
#include "DivozOdedur/Face/Face_WK_HandWriting_S.h"
#include "DivozOdedur/Face/Face_WK_PictureApply_S.h"
#include "DivozOdedur/GesturesText.h"
#include "DivozOdedur/PictureApplyPlace.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/BackKey.h"
#include "Platform/MovieClip.h"
#include "Platform/Pinch.h"
#include "Platform/Stage.h"
#include "Public/Ass/Ass_ApplyMovie.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Platform/TextField.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using V = Var_DivozOdedur;
using Pen = Face_WK_HandWriting_S;
// Stage height handed to both setUpStage and FunFit, so the expected places worked out by hand in
// placement_data hold on the hosted screen as well.
constexpr double ShowHeight = 1136;
// 1136 less 460.
constexpr double AreaHeight = 676;

// One flat colour in a format without alpha, so a single grabbed pixel tells stroke from picture,
// and whole pictures can be compared with ==.
QImage filled(int width, int height, const QColor &colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

using Pinches = QList<QPointF>;

} // namespace

// Drives the white-out screen the way a user does, with stage pointer events, button taps, pinches
// and the back key, then checks its pen layer, the events it sends and the static lists in
// Var_DivozOdedur. Those lists outlive a screen, so init() empties them before each test and each
// data row. Most tests call open() first; onLayer(), stroke() and clip() all go through the screen
// it stores.
class TestWkWhiteOut : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void pinchOnScreen();
    void handDragsWithinBounds();
    void numberText_data();
    void numberText();
    void strokeTextReadsBack();
    void pointerStrokesOnStage();
    void tapLeavesNoStroke();
    void innerBoxEndsStroke_data();
    void innerBoxEndsStroke();
    void undoThenNewStroke();
    void undoRedoIdleKeepLook();
    void redoAfterZoomDrawsAtNewSize();
    void penKnob_data();
    void penKnob();
    void pinchEndsKnobDrag();
    void jpegIsCleanAtQuality80();
    void savingTwiceKeepsOneEntry();
    void backWithdrawsSavedPicture();
    void questionsFromTwoPhotographs_data();
    void questionsFromTwoPhotographs();
    void questionBackKeySavesNothing();

private:
    Face_WK_PictureApply_S *open(const QImage &picture);
    void closeScreen();
    // Maps through the layer's present place at each call, so a point must be worked out again
    // after a drag or a pinch instead of being kept from before.
    QPointF onLayer(const QPointF &p) const { return m_screen->sprite_HandWriting->localToStage(p); }
    // The 2 makes two moves for each segment, one halfway and one at its end. Pressing at
    // (100,100) and going to (110,100) therefore records 105,100,110,100, which is why the
    // expected texts below hold midpoints that the tests never name.
    void stroke(const QList<QPointF> &points)
    {
        TestSupport::drawStroke(m_stage.get(), points, 2, [this](const QPointF &p) { return onLayer(p); });
    }
    MovieClip *clip(const QString &path) const { return m_screen->part<MovieClip>(path); }
    // Leaves the pointer down, so a test can look at a button's pressed frame before it calls
    // release().
    void press(DisplayObject *object)
    {
        QVERIFY(object);
        m_stage->pointerDown(object->localToStage(object->bounds().center()));
    }
    void release(DisplayObject *object)
    {
        QVERIFY(object);
        m_stage->pointerUp(object->localToStage(object->bounds().center()));
    }
    // Goes by way of the halfway point, then lifts at the spot of the last move, so the release
    // itself adds no distance.
    void drag(const QPointF &from, const QPointF &by)
    {
        m_stage->pointerDown(from);
        m_stage->pointerMove(from + by / 2);
        m_stage->pointerMove(from + by);
        m_stage->pointerUp(from + by);
    }

    // A QPointer, since the screen is deleted through destroyLater() and must not be reached
    // through a stale address afterwards.
    QPointer<Face_WK_PictureApply_S> m_screen;
    // Types of the events sent, in order. It is emptied in init() and not in closeScreen(), so a
    // test with several screens sees the whole run.
    QStringList m_seen;
};

void TestWkWhiteOut::initTestCase()
{
    initScreens();
}

// Resets what would otherwise leak from one test to the next. The counts are set apart from the
// lists because the two are independent: a list may hold more entries than its count says, as
// savingTwiceKeepsOneEntry sets up on purpose.
void TestWkWhiteOut::init()
{
    setUpStage(ShowHeight);
    m_seen.clear();
    V::WK_UnHandlePat_Num = 0;
    V::WK_UnHandlePat_Picture.clear();
    V::WK_UnHandlePat_Picture_Data.clear();
    V::WK_UnHandlePat_Gestures.clear();
    V::WK_HandlePat_Num = 0;
    V::WK_HandlePat_Picture.clear();
    V::WK_HandlePat_Gestures.clear();
}

// The pointer is null here for tests that open no screen, such as placement and numberText.
void TestWkWhiteOut::cleanup()
{
    tearDownStage(m_screen);
}

Face_WK_PictureApply_S *TestWkWhiteOut::open(const QImage &picture)
{
    m_screen = new Face_WK_PictureApply_S;
    host(m_screen);
    // Listeners go on before FunShow, so that an event sent while showing would be recorded too.
    // The lambda copies the type, because the loop's list is gone by the time an event arrives.
    for (const QString &type : {FaceEvent::FunContinue, FaceEvent::FunContinueOld, FaceEvent::FunHandleExam,
                                FaceEvent::FunExit}) {
        m_screen->addEventListener(type, [this, type](Event &) { m_seen.append(type); });
    }
    m_screen->FunShow(picture);
    return m_screen;
}

// As the controller does once the next screen is up.
void TestWkWhiteOut::closeScreen()
{
    // The deletion is deferred, so it is flushed here; the old screen is then gone before the next
    // open() hosts another. The pending lists are left alone, as they must carry over from screen
    // to screen.
    m_screen->FunRemove();
    m_screen->destroyLater();
    m_screen = nullptr;
    TestSupport::flushDeletes();
}

// --- the picture's place ------------------------------------------------

void TestWkWhiteOut::placement_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<Pinches>("pinches");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("minX");
    QTest::addColumn<double>("minY");
    QTest::addColumn<double>("maxY");

    // A 300 x 100 picture becomes 600 x 200 and is centred: 170 + (676 - 200) / 2 = 408.
    const double wideY = 170 + (AreaHeight - 200) / 2;
    // The picture is lower than the area, so its top may go from 170 down to 170 + 676 - 200 =
    // 646, where its bottom meets the area's end.
    QTest::newRow("wide fitted") << QSize(300, 100) << Pinches{} << 20.0 << wideY << 600.0 << 20.0 << 170.0
                                 << 170 + AreaHeight - 200;
    // Overflows the area equally above and below; either edge can reach it.
    QTest::newRow("tall fitted") << QSize(200, 400) << Pinches{} << 20.0 << 170 + (AreaHeight - 1200) / 2 << 600.0
                                 << 20.0 << 170 - (1200 - AreaHeight) << 170.0;
    // Zooming keeps the picture's middle: x goes from 20 to 320 - 450 = -130, and y from 408 to
    // 358, as the height grows from 200 to 300. At 900 wide it overflows by 300, so minX is 20 -
    // 300 = -280.
    QTest::newRow("zoom 1.5 keeps x 320") << QSize(300, 100) << Pinches{{1.5, 1.5}} << -130.0 << wideY - 50 << 900.0
                                          << -280.0 << 170.0 << 170 + AreaHeight - 300;
    // Half of 600 would be 300, so the width is held at 600 and the place stays as it was fitted.
    QTest::newRow("never narrower than the area") << QSize(300, 100) << Pinches{{0.5, 0.5}} << 20.0 << wideY
                                                  << 600.0 << 20.0 << 170.0 << 170 + AreaHeight - 200;
    // Of 1.2 and 0.9 the 1.2 counts: 600 becomes 720 wide and 240 high, x is 20 - 60 = -40 and y
    // is 408 - 20 = 388.
    QTest::newRow("growing takes the larger") << QSize(300, 100) << Pinches{{1.2, 0.9}} << 20 - 300 * 0.2
                                              << wideY - 100 * 0.2 << 720.0 << -100.0 << 170.0
                                              << 170 + AreaHeight - 240;
    // The first pinch gives 900 wide, then the smaller of 0.9 and 0.8 gives 720. The result is the
    // same place as in the row above, so the order of growing and shrinking leaves no drift.
    QTest::newRow("shrinking takes the smaller") << QSize(300, 100) << Pinches{{1.5, 1.5}, {0.9, 0.8}} << -40.0
                                                 << wideY - 50 + 30 << 720.0 << -100.0 << 170.0
                                                 << 170 + AreaHeight - 240;
}

void TestWkWhiteOut::placement()
{
    QFETCH(QSize, pixels);
    QFETCH(Pinches, pinches);
    PictureApplyPlace place = PictureApplyPlace::FunFit(QSizeF(pixels), ShowHeight);
    for (const QPointF &pinch : std::as_const(pinches))
        place.FunZoom(pinch.x(), pinch.y());
    QTEST(place.num_Picture_X, "x");
    QTEST(place.num_Picture_Y, "y");
    QTEST(place.num_Picture_Width, "width");
    // The height must follow the pixels' proportions after each zoom, including one that was held
    // at the least width.
    QCOMPARE(place.num_Picture_Height, place.num_Picture_Width * pixels.height() / pixels.width());
    QTEST(place.num_Picture_MinX, "minX");
    // Holds in each row because the width never falls below 600, so the left edge never has to
    // move right of the area's own.
    QCOMPARE(place.num_Picture_MaxX, 20.0);
    QTEST(place.num_Picture_MinY, "minY");
    QTEST(place.num_Picture_MaxY, "maxY");
}

void TestWkWhiteOut::pinchOnScreen()
{
    open(filled(300, 100, Qt::black));
    DisplayObject *area = m_screen->part(u"mc_ShowPicture"_s);
    QVERIFY(area);
    QCOMPARE(area->pos(), QPointF(20, 170 + (AreaHeight - 200) / 2));
    // The screen opens with the pen chosen; frame 2 is the chosen look and frame 1 the other.
    QCOMPARE(clip(u"mc_PenBtn"_s)->currentFrame(), 2);
    QCOMPARE(clip(u"mc_HandBtn"_s)->currentFrame(), 1);

    // Sent straight through the Pinch singleton, with no pointer on the stage. Besides zooming, it
    // switches the screen from pen to hand, as the checks at the end of this test show.
    Pinch::instance()->FunPinch(1.5, 1.5);
    QCOMPARE(area->x(), -130.0);
    // The pen layer must learn the new shown size along with the picture, or strokes would no
    // longer lie over what they cover.
    QCOMPARE(m_screen->sprite_HandWriting->num_Show_Width, 900.0);
    QCOMPARE(m_screen->sprite_HandWriting->num_Show_Height, 300.0);
    // The picture itself now spans 900 units on the stage.
    const QRectF shown = area->mapRectToScene(area->bounds());
    QCOMPARE(shown.width(), 900.0);
    QCOMPARE(m_screen->sprite_HandWriting->int_Handle_Type, Pen::HandMode);
    QCOMPARE(clip(u"mc_PenBtn"_s)->currentFrame(), 1);
    QCOMPARE(clip(u"mc_HandBtn"_s)->currentFrame(), 2);
}

void TestWkWhiteOut::handDragsWithinBounds()
{
    open(filled(300, 100, Qt::black));
    // The same drag would draw in pen mode, so the hand is chosen first.
    tap(clip(u"mc_HandBtn"_s));
    QCOMPARE(m_screen->sprite_HandWriting->int_Handle_Type, Pen::HandMode);
    DisplayObject *area = m_screen->part(u"mc_ShowPicture"_s);
    const double y = area->y();
    // Fitted 600 wide: only up and down.
    drag(onLayer({300, 100}), {-50, 100});
    // At 600 wide minX and maxX are both 20, so the -50 has no effect while the full 100 downwards
    // is taken.
    QCOMPARE(area->pos(), QPointF(20, y + 100));
    QCOMPARE(m_screen->sprite_HandWriting->int_Gestures_Num, 0);
    // Far more than the room left: y stops at its maximum, 646.
    drag(onLayer({300, 100}), {0, 2000});
    QCOMPARE(area->y(), 170 + AreaHeight - 200);
    // Once released the picture stays where it is.
    m_stage->pointerMove(onLayer({300, 50}));
    QCOMPARE(area->y(), 170 + AreaHeight - 200);
}

// --- the stroke text ----------------------------------------------------

void TestWkWhiteOut::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 12.5 << u"12.5"_s;
    QTest::newRow("whole") << 20.0 << u"20"_s;
    // The doubles right beside 600 must keep all their digits instead of being rounded to 600.
    QTest::newRow("just above") << 600.0000000000001 << u"600.0000000000001"_s;
    QTest::newRow("just below") << 599.9999999999999 << u"599.9999999999999"_s;
    QTest::newRow("small, no exponent") << 0.0001 << u"0.0001"_s;
    // Large and small values are written out in full, since the stroke text uses plain digits
    // only.
    QTest::newRow("large, no exponent") << 1e21 << u"1000000000000000000000"_s;
}

void TestWkWhiteOut::numberText()
{
    QFETCH(double, value);
    QTEST(GesturesText::FunNumber(value), "text");
    // QCOMPARE allows a tiny relative difference between doubles, so it is the text comparison
    // above that tells 600 from its neighbours.
    QCOMPARE(GesturesText::FunNumber(value).toDouble(), value);
}

void TestWkWhiteOut::strokeTextReadsBack()
{
    // Three strokes are passed with a count of 2, and the third must not appear: the count
    // decides, not the list length. That is what lets undone strokes stay in the lists for redo.
    // Each stroke reads size*width*points, and strokes are joined by |.
    const QString text = GesturesText::FunBuild({{35, 40, 38, 41, 44, 43}, {300, 120, 310, 120}, {1, 1}},
                                                {12.5, 20, 5}, {600, 900, 600}, 2);
    QCOMPARE(text, u"12.5*600*35,40,38,41,44,43|20*900*300,120,310,120"_s);
    QCOMPARE(GesturesText::FunBuild({}, {}, {}, 0), QString());

    // Reading back splits the text into strings, not numbers, and each stroke keeps its own size
    // and width.
    const ApplyMovieOptions read = Ass_ApplyMovie::FunReadGestures(text, 600);
    QCOMPARE(read.gesturesnum, 2);
    QCOMPARE(read.gesturessize, (QStringList{u"12.5"_s, u"20"_s}));
    QCOMPARE(read.gesturesmaxwidth, (QStringList{u"600"_s, u"900"_s}));
    QCOMPARE(read.gesturesall.at(0), (QStringList{u"35"_s, u"40"_s, u"38"_s, u"41"_s, u"44"_s, u"43"_s}));
    QCOMPARE(read.gesturesall.at(1), (QStringList{u"300"_s, u"120"_s, u"310"_s, u"120"_s}));
}

// --- strokes ------------------------------------------------------------

void TestWkWhiteOut::pointerStrokesOnStage()
{
    open(filled(300, 100, Qt::black));
    Pen *pen = m_screen->sprite_HandWriting;
    // The halfway point of the first segment is (150.8, 100.2), which is recorded as 150,100; the
    // last point (300.5, 150.6) becomes 300,150.
    stroke({{100.7, 100.2}, {200.9, 100.2}, {300.5, 150.6}});
    QCOMPARE(pen->int_Gestures_Num, 1);
    const QList<int> points = pen->arr_Gestures_All.at(0);
    // The press point is drawn, not recorded; the rest cut towards zero.
    QCOMPARE(points.mid(0, 2), (QList<int>{150, 100}));
    QCOMPARE(points.mid(points.size() - 2), (QList<int>{300, 150}));
    QCOMPARE(pen->arr_Gestures_Size.at(0), 12.5);
    // The shown width is stored with each stroke, because its points mean nothing without the
    // width they were drawn at.
    QCOMPARE(pen->arr_Gestures_MaxWidth.at(0), 600.0);

    const QImage drawn = m_stage->grab();
    const QPoint onStroke = onLayer({150, 100}).toPoint();
    // 60 units above the line, well beyond half the pen's 12.5.
    const QPoint offStroke = onLayer({150, 40}).toPoint();
    QCOMPARE(QColor(drawn.pixel(onStroke)), QColor(Qt::white));
    QCOMPARE(QColor(drawn.pixel(offStroke)), QColor(Qt::black));
}

void TestWkWhiteOut::tapLeavesNoStroke()
{
    open(filled(300, 100, Qt::black));
    Pen *pen = m_screen->sprite_HandWriting;
    // Drawn and undone first, so that there is something to redo which the tap could wrongly throw
    // away.
    stroke({{100, 100}, {150, 100}});
    tap(clip(u"mc_RevokeBtn"_s));
    QCOMPARE(pen->int_Can_CancelRevoke, 1);
    // Press and release at one spot, with no move between. It must neither count as a stroke nor
    // clear the redo, whereas a real stroke does clear it, as undoThenNewStroke shows.
    m_stage->pointerDown(onLayer({200, 100}));
    m_stage->pointerUp(onLayer({200, 100}));
    QCOMPARE(pen->int_Gestures_Num, 0);
    QCOMPARE(pen->int_Can_CancelRevoke, 1);
    QCOMPARE(QColor(m_stage->grab().pixel(onLayer({200, 100}).toPoint())), QColor(Qt::black));
}

void TestWkWhiteOut::innerBoxEndsStroke_data()
{
    QTest::addColumn<QPointF>("outside");
    // Half the pen width, 6.25, inside the 600 x 200 picture.
    QTest::newRow("left") << QPointF(6, 100);
    // The box ends at 600 - 6.25 = 593.75 across and 200 - 6.25 = 193.75 down, so 594 here and 194
    // below lie only just outside.
    QTest::newRow("right") << QPointF(594, 100);
    QTest::newRow("top") << QPointF(300, 6);
    QTest::newRow("bottom") << QPointF(300, 194);
    QTest::newRow("off the picture") << QPointF(300, 400);
}

void TestWkWhiteOut::innerBoxEndsStroke()
{
    QFETCH(QPointF, outside);
    open(filled(300, 100, Qt::black));
    Pen *pen = m_screen->sprite_HandWriting;
    // Single pointer events instead of stroke(), whose halfway points would add to the recorded
    // list.
    m_stage->pointerDown(onLayer({300, 100}));
    m_stage->pointerMove(onLayer({310, 100}));
    m_stage->pointerMove(onLayer(outside));
    // Back inside without lifting the finger: no longer this stroke.
    m_stage->pointerMove(onLayer({320, 120}));
    m_stage->pointerMove(onLayer({330, 130}));
    QCOMPARE(pen->int_Gestures_Num, 1);
    // Neither the press point, the outside point nor anything after it is recorded, leaving just
    // the one move to (310,100).
    QCOMPARE(pen->arr_Gestures_All.at(0), (QList<int>{310, 100}));
    // Lifting after the stroke has already ended must not add it a second time.
    m_stage->pointerUp(onLayer({330, 130}));
    QCOMPARE(pen->int_Gestures_Num, 1);
    QCOMPARE(QColor(m_stage->grab().pixel(onLayer({330, 130}).toPoint())), QColor(Qt::black));
}

void TestWkWhiteOut::undoThenNewStroke()
{
    open(filled(300, 100, Qt::black));
    Pen *pen = m_screen->sprite_HandWriting;
    stroke({{50, 50}, {60, 50}});
    stroke({{100, 50}, {110, 50}});
    stroke({{150, 50}, {160, 50}});
    tap(clip(u"mc_RevokeBtn"_s));
    tap(clip(u"mc_RevokeBtn"_s));
    // Two undos of three strokes leave one in the count and two that could be redone.
    QCOMPARE(pen->int_Gestures_Num, 1);
    QCOMPARE(pen->int_Can_CancelRevoke, 2);
    // A new stroke takes the place of the undone ones: the count becomes 2 and nothing is left to
    // redo.
    stroke({{200, 80}, {210, 80}});
    QCOMPARE(pen->int_Gestures_Num, 2);
    QCOMPARE(pen->int_Can_CancelRevoke, 0);

    tap(clip(u"mc_ContinueOldBtn"_s));
    // Only the first and the fourth stroke are in the saved text; value(0) gives an empty string
    // if nothing was saved, so the test fails instead of crashing.
    QCOMPARE(V::WK_UnHandlePat_Gestures.value(0), u"12.5*600*55,50,60,50|12.5*600*205,80,210,80"_s);
    // The undone strokes are gone from the picture too.
    const QImage drawn = m_stage->grab();
    QCOMPARE(QColor(drawn.pixel(onLayer({105, 50}).toPoint())), QColor(Qt::black));
    QCOMPARE(QColor(drawn.pixel(onLayer({155, 50}).toPoint())), QColor(Qt::black));
    QCOMPARE(QColor(drawn.pixel(onLayer({207, 80}).toPoint())), QColor(Qt::white));
}

void TestWkWhiteOut::undoRedoIdleKeepLook()
{
    open(filled(300, 100, Qt::black));
    // With nothing to undo or redo, a press must leave the button on frame 1; frame 2 is its
    // pressed look.
    for (const QString &name : {u"mc_RevokeBtn"_s, u"mc_CancelRevokeBtn"_s}) {
        press(clip(name));
        QCOMPARE(clip(name)->currentFrame(), 1);
        release(clip(name));
    }
    stroke({{50, 50}, {60, 50}});
    // With one stroke present the same button does react: frame 2 while held, then frame 1 and the
    // undo done once released.
    press(clip(u"mc_RevokeBtn"_s));
    QCOMPARE(clip(u"mc_RevokeBtn"_s)->currentFrame(), 2);
    release(clip(u"mc_RevokeBtn"_s));
    QCOMPARE(clip(u"mc_RevokeBtn"_s)->currentFrame(), 1);
    QCOMPARE(m_screen->sprite_HandWriting->int_Gestures_Num, 0);
    tap(clip(u"mc_CancelRevokeBtn"_s));
    QCOMPARE(m_screen->sprite_HandWriting->int_Gestures_Num, 1);
    QCOMPARE(m_screen->sprite_HandWriting->int_Can_CancelRevoke, 0);
}

void TestWkWhiteOut::redoAfterZoomDrawsAtNewSize()
{
    open(filled(300, 100, Qt::black));
    Pen *pen = m_screen->sprite_HandWriting;
    stroke({{100, 100}, {110, 100}, {120, 100}});
    tap(clip(u"mc_RevokeBtn"_s));
    // The zoom comes between undo and redo, so the redo has to scale points recorded at another
    // width.
    Pinch::instance()->FunPinch(1.5, 1.5);
    tap(clip(u"mc_CancelRevokeBtn"_s));
    QCOMPARE(pen->int_Gestures_Num, 1);
    // Recorded at 600 wide, shown now at 900: in place over the picture.
    const QImage drawn = m_stage->grab();
    // The stroke ran at y 100 on 600 wide, so at 900 it lies at 100 x 1.5 = 150; x 170 matches the
    // recorded 113, between its ends. The second point is 20 units below the line and must stay
    // black.
    QCOMPARE(QColor(drawn.pixel(onLayer({170, 150}).toPoint())), QColor(Qt::white));
    QCOMPARE(QColor(drawn.pixel(onLayer({170, 170}).toPoint())), QColor(Qt::black));
    tap(clip(u"mc_ContinueBtn"_s));
    // The saved text keeps the original points and the 600 they belong to; zooming changes only
    // how they are drawn.
    QCOMPARE(V::WK_UnHandlePat_Gestures.value(0), u"12.5*600*105,100,110,100,115,100,120,100"_s);
}

// --- the pen knob -------------------------------------------------------

void TestWkWhiteOut::penKnob_data()
{
    QTest::addColumn<double>("by");
    QTest::addColumn<double>("knobX");
    QTest::addColumn<double>("size");
    QTest::newRow("to the start") << -54.0 << 0.0 << 5.0;
    QTest::newRow("a quarter") << -27.0 << 27.0 << 8.75;
    QTest::newRow("to the end") << 54.0 << 108.0 << 20.0;
    // 54 + 200 is beyond the track, so the knob stops at 108 and the width at 20.
    QTest::newRow("past the end") << 200.0 << 108.0 << 20.0;
}

void TestWkWhiteOut::penKnob()
{
    QFETCH(double, by);
    open(filled(300, 100, Qt::black));
    MovieClip *knob = clip(u"mc_PenSize.mc_Slider"_s);
    QVERIFY(knob);
    QCOMPARE(knob->x(), 54.0);
    QCOMPARE(m_screen->sprite_HandWriting->num_Size, 12.5);
    const QPointF from = knob->localToStage(QPointF(0, 0));
    m_stage->pointerDown(from);
    QCOMPARE(knob->currentFrame(), 2);
    m_stage->pointerMove(from + QPointF(by, 0));
    QTEST(knob->x(), "knobX");
    // The width takes effect from the release on.
    QCOMPARE(m_screen->sprite_HandWriting->num_Size, 12.5);
    m_stage->pointerUp(from + QPointF(by, 0));
    QTEST(m_screen->sprite_HandWriting->num_Size, "size");
    stroke({{100, 100}, {120, 100}});
    // The stroke must carry the width chosen on release, since that is what the stroke text saves.
    QTEST(m_screen->sprite_HandWriting->arr_Gestures_Size.value(0), "size");
}

void TestWkWhiteOut::pinchEndsKnobDrag()
{
    open(filled(300, 100, Qt::black));
    MovieClip *knob = clip(u"mc_PenSize.mc_Slider"_s);
    QVERIFY(knob);
    const QPointF from = knob->localToStage(QPointF(0, 0));
    m_stage->pointerDown(from);
    // From 54 to the end of the track at 108, which stands for width 20.
    m_stage->pointerMove(from + QPointF(54, 0));
    // Interrupts the drag with the pointer still down, and has to act as the release would: take
    // over the width and let go of the knob.
    Pinch::instance()->FunPinch(1.5, 1.5);
    // The width the knob shows is the pen's; later moves no longer drag it.
    QCOMPARE(m_screen->sprite_HandWriting->num_Size, 20.0);
    m_stage->pointerMove(from);
    QCOMPARE(knob->x(), 108.0);
    // The late release belongs to a drag that is over and must not set the width again.
    m_stage->pointerUp(from);
    QCOMPARE(m_screen->sprite_HandWriting->num_Size, 20.0);
}

// --- the JPEG -----------------------------------------------------------

void TestWkWhiteOut::jpegIsCleanAtQuality80()
{
    const QImage picture = filled(300, 100, QColor(20, 30, 120));
    open(picture);
    // The white stroke is on the stage when the picture is saved, so the checks below would find
    // it if the JPEG were taken from the screen instead of the photograph.
    stroke({{100, 100}, {300, 100}});
    tap(clip(u"mc_ContinueBtn"_s));
    const QByteArray bytes = V::WK_UnHandlePat_Picture_Data.value(0);
    // The pending list and the screen's own copy must hold the same bytes.
    QCOMPARE(bytes, m_screen->bytearray_Picture);

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    const QImage decoded = reader.read();
    QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
    // The photograph's pixel size, not the 600 x 200 it is shown at.
    QCOMPARE(decoded.size(), picture.size());
    // Under the stroke (at 75 x 50 pixels) the picture is as it was.
    const QColor under = decoded.pixelColor(75, 50);
    // JPEG is lossy, so small differences are allowed; a white stroke would give 255 in red and
    // blue.
    QVERIFY2(qAbs(under.red() - 20) < 12 && qAbs(under.blue() - 120) < 12, qPrintable(under.name()));

    // Encodes the untouched picture with Qt's own writer at the same quality. Equal bytes prove
    // both the setting and that no stroke got in.
    QByteArray expected;
    QBuffer out(&expected);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(80);
    QVERIFY(writer.write(picture));
    QCOMPARE(bytes, expected);
}

// --- the pending pictures -----------------------------------------------

void TestWkWhiteOut::savingTwiceKeepsOneEntry()
{
    // The count says one while the lists hold two entries, so the second is a leftover beyond the
    // count. Saving must write over index 1, not append at index 2.
    V::WK_UnHandlePat_Num = 1;
    V::WK_UnHandlePat_Picture = {filled(10, 10, Qt::red), filled(10, 10, Qt::green)};
    V::WK_UnHandlePat_Gestures = {u"first"_s, u"left-over"_s};
    V::WK_UnHandlePat_Picture_Data = {"first", "left-over"};
    const QImage picture = filled(300, 100, Qt::black);
    open(picture);
    // Another photograph, cancelled: the same screen goes forward again.
    tap(clip(u"mc_ContinueBtn"_s));
    // Drawn between the two saves, so the text checked below shows that the second save replaced
    // the first entry's content and did not just skip.
    stroke({{100, 100}, {110, 100}});
    tap(clip(u"mc_ContinueBtn"_s));
    QCOMPARE(V::WK_UnHandlePat_Num, 2);
    // The flag is 1 once this screen's picture is counted; that is how a second save knows not to
    // raise the count again.
    QCOMPARE(m_screen->int_HasAss_Pat, 1);
    QCOMPARE(V::WK_UnHandlePat_Picture.at(0), filled(10, 10, Qt::red));
    QCOMPARE(V::WK_UnHandlePat_Picture.at(1), picture);
    QCOMPARE(V::WK_UnHandlePat_Gestures.at(1), u"12.5*600*105,100,110,100"_s);
    QCOMPARE(V::WK_UnHandlePat_Picture_Data.at(1), m_screen->bytearray_Picture);
    QCOMPARE(m_seen, (QStringList{FaceEvent::FunContinue, FaceEvent::FunContinue}));
}

void TestWkWhiteOut::backWithdrawsSavedPicture()
{
    open(filled(300, 100, Qt::black));
    // Unsaved: back leaves the count.
    m_key->press();
    QCOMPARE(V::WK_UnHandlePat_Num, 0);
    tap(clip(u"mc_ContinueOldBtn"_s));
    // A second save without going back leaves the count at 1.
    tap(clip(u"mc_ContinueOldBtn"_s));
    QCOMPARE(V::WK_UnHandlePat_Num, 1);
    // Now that the picture is saved, going back takes it out of the count again and clears the
    // flag, so a later save counts anew.
    m_key->press();
    QCOMPARE(V::WK_UnHandlePat_Num, 0);
    QCOMPARE(m_screen->int_HasAss_Pat, 0);
    // The top bar's arrow runs the same back action.
    tap(clip(u"mc_ContinueOldBtn"_s));
    QVERIFY(m_screen->sprite_Top);
    tap(m_screen->sprite_Top->sprite_Top->childByName(u"btn_Exit"_s));
    QCOMPARE(V::WK_UnHandlePat_Num, 0);
    // Three saves and three ways back, the unsaved one included, each send the same event: six in
    // all.
    QCOMPARE(m_seen, QStringList(6, FaceEvent::FunContinueOld));
}

void TestWkWhiteOut::questionsFromTwoPhotographs_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("event");
    QTest::newRow("register now") << 0 << FaceEvent::FunHandleExam;
    QTest::newRow("register later") << 1 << FaceEvent::FunExit;
}

void TestWkWhiteOut::questionsFromTwoPhotographs()
{
    QFETCH(int, button);
    QFETCH(QString, event);
    const QList<QImage> pictures{filled(300, 100, Qt::red), filled(200, 100, Qt::green), filled(100, 300, Qt::blue)};
    open(pictures.at(0));
    stroke({{100, 100}, {110, 100}});
    tap(clip(u"mc_ContinueOldBtn"_s));
    closeScreen();
    open(pictures.at(1));
    tap(clip(u"mc_ContinueBtn"_s));
    closeScreen();
    open(pictures.at(2));
    // Opens the question only. The third picture is not yet counted, as the next check shows; it
    // is saved when a button answers.
    tap(clip(u"mc_OverBtn"_s));
    QCOMPARE(V::WK_UnHandlePat_Num, 2);
    pressTipsButton(shownTips(m_screen), button);
    QVERIFY(!shownTips(m_screen));

    QCOMPARE(V::WK_UnHandlePat_Num, 3);
    // mid() compares just the counted entries, since the lists may be longer than the count.
    QCOMPARE(V::WK_UnHandlePat_Picture.mid(0, 3), pictures);
    QCOMPARE(V::WK_UnHandlePat_Gestures.mid(0, 3), (QStringList{u"12.5*600*105,100,110,100"_s, QString(), QString()}));
    QCOMPARE(m_seen, (QStringList{FaceEvent::FunContinueOld, FaceEvent::FunContinue, event}));
    // Registering now also copies the three pictures and their stroke texts to the WK_HandlePat
    // lists; registering later leaves those empty. The pending count stays at 3 either way.
    if (button == 0) {
        QCOMPARE(V::WK_HandlePat_Num, 3);
        QCOMPARE(V::WK_HandlePat_Picture, pictures);
        QCOMPARE(V::WK_HandlePat_Gestures, V::WK_UnHandlePat_Gestures.mid(0, 3));
    } else {
        QCOMPARE(V::WK_HandlePat_Num, 0);
        QVERIFY(V::WK_HandlePat_Picture.isEmpty());
    }
}

void TestWkWhiteOut::questionBackKeySavesNothing()
{
    open(filled(300, 100, Qt::black));
    tap(clip(u"mc_OverBtn"_s));
    Face_Tips *question = shownTips(m_screen);
    QVERIFY(question);
    auto *text = qobject_cast<TextField *>(question->sprite_Tips->findByPath(u"mc_Show.txt_Tips"_s));
    QVERIFY(text);
    QCOMPARE(text->text(), u"你可以对刚才拍摄的错题添加说明、题型和答案等"_s);
    // While the question is up the back key belongs to it: the press closes the question, saves
    // nothing and sends no event.
    m_key->press();
    QVERIFY(!shownTips(m_screen));
    QCOMPARE(V::WK_UnHandlePat_Num, 0);
    QVERIFY(m_seen.isEmpty());
    // The screen's back action holds the key again.
    m_key->press();
    QCOMPARE(m_seen, QStringList{FaceEvent::FunContinueOld});
}

QUELVA_TEST_MAIN(TestWkWhiteOut)
#include "tst_wk_whiteout.moc"
