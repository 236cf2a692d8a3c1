/*
 * Lets the user frame part of a photograph with a draggable box, then cuts that part out as a new
 * picture. FunShow builds the screen behind a loading notice, and nothing can be dragged, turned,
 * zoomed or cut until FunShowOriginalPicture has delivered the photograph and set m_ready. Every
 * gesture goes through m_geometry, which holds the box and picture placement; FunShowPicture and
 * FunShowCut then copy that state onto the display parts. Only one drag runs at a time, and its
 * listeners sit on the stage root until stopDrag removes them. The screen ends by dispatching
 * FunFinish, FunExit or FunHandleExam to its owner, and FunRemove is final.
 */
#include "DivozOdedur/Face/Face_WK_PictureHandle_S.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Platform/Bitmap.h"
#include "Platform/Event.h"
#include "Platform/MovieClip.h"
#include "Platform/Pinch.h"
#include "Platform/Stage.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Face/Face_Top.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
using V = Var_DivozOdedur;
using G = CropGeometry;

const QString Layer1 = QStringLiteral("mc_ShowPicture1");
const QString Layer2 = QStringLiteral("mc_ShowPicture2");
const QString Area = QStringLiteral("mc_Area");
const QString Mask = QStringLiteral("mc_Mask");
const QString Frame = QStringLiteral("mc_Cut");
const QString Cover = QStringLiteral("mc_ZheGai");
const QString Slider = QStringLiteral("mc_PictureChange");
const QString Knob = QStringLiteral("mc_PictureChange.mc_Slider");
constexpr double ButtonsAboveBottom = 60;
constexpr double SliderAboveBottom = 160;
constexpr double AreaBelowBottom = 210;

// Handle sizes follow the box: below this a handle would cover the box.
constexpr double HideBelow = 120;
// At 250 the growing side length d - 100 reaches SideLength, 150, so handles change size without a
// jump.
constexpr double FullFrom = 250;
constexpr double HandleExtent = 100;
constexpr double SideLength = 150;

// Handles are numbered corners first, then sides from G::Top on, while the part names count from 1
// within each group: handle 0 is mc_Point1 and G::Top is mc_Side1.
QString handlePath(int handle)
{
    return handle < G::Top ? QStringLiteral("mc_Point%1").arg(handle + 1)
                           : QStringLiteral("mc_Side%1").arg(handle - G::Top + 1);
}

// The range must not be inverted, since std::clamp needs its lower bound no greater than its upper
// one. A range of zero height pins y to one value.
QPointF clampInto(QPointF p, const QRectF &r)
{
    return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

// The handles' sizes for one box dimension d.
struct HandleFit
{
    bool sidesShown;     // the side handles on the two edges of length d
    double sideLength;   // their length along the edge
    double otherThick;   // thickness of the other two side handles; <0 unchanged
    double cornerExtent; // corner handles in that direction
};

// Sizes the handles for one box dimension. With d = 80 the side handles are hidden and corners
// shrink to 80; with d = 180 sides are 80 long and the other pair 80 thick; with d = 220 they are
// 120 long and the thickness stops at 100; from 250 everything has its full size.
HandleFit fitFor(double d)
{
    if (d < HideBelow)
        return {false, -1, -1, std::min(HandleExtent, d)};
    if (d < FullFrom)
        return {true, d - 100, std::min(HandleExtent, d - 100), HandleExtent};
    return {true, SideLength, HandleExtent, HandleExtent};
}
} // namespace

Face_WK_PictureHandle_S::Face_WK_PictureHandle_S(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

Face_WK_PictureHandle_S::~Face_WK_PictureHandle_S()
{
    // The move and release listeners on the stage root capture this object, so they must go before
    // it does.
    stopDrag();
}

// Builds the screen once: a second call, or a call after FunRemove, does nothing. The photograph
// comes later through FunShowOriginalPicture.
void Face_WK_PictureHandle_S::FunShow()
{
    if (screen() || m_removed)
        return;
    buildScreen(QStringLiteral("wk_PictureHandle_S"));
    layBackdrop();
    holdBackKey([this] { FunExit(); });
    showTopBar({QStringLiteral("razo"), TopBarOptions::BackArrow, QString()}, [this] { FunExit(); });

    // The lower parts are placed from the bottom of the shown height: at a height of 960 the
    // buttons sit at 900 and the slider at 800.
    const double h = Var_Basic::Screen_Show_Height;
    for (const QString &name : {QStringLiteral("btn_Next"), QStringLiteral("btn_TurnLeft"), QStringLiteral("btn_TurnRight")}) {
        if (DisplayObject *button = part(name))
            button->setY(h - ButtonsAboveBottom);
    }
    if (DisplayObject *slider = part(Slider))
        slider->setY(h - SliderAboveBottom);
    for (const QString &name : {QStringLiteral("mc_Back.mc_Show"), Cover}) {
        if (DisplayObject *object = part(name))
            object->setHeight(h);
    }
    // The first layer shows the whole area dimmed, the second the box's
    // region at full strength; both are the same picture.
    DisplayObject *layer1 = part(Layer1);
    DisplayObject *area = part(Area);
    if (layer1 && area) {
        area->setPos(G::AreaLeft, G::AreaTop);
        // The area ends 210 above the bottom, at 750 for a height of 960. The floor of 1 keeps the
        // height positive on a very short screen.
        area->setHeight(std::max(1.0, h - AreaBelowBottom - G::AreaTop));
        layer1->setMask(area);
    }
    DisplayObject *layer2 = part(Layer2);
    DisplayObject *mask = part(Mask);
    if (layer2 && mask)
        layer2->setMask(mask);

    // The notice stays up until the photograph arrives.
    Show_Loading::FunShow(QStringLiteral("加载图片..."));
    wire();
}

void Face_WK_PictureHandle_S::wire()
{
    if (DisplayObject *next = part(QStringLiteral("btn_Next")))
        next->addEventListener(EventType::Click, [this](Event &) { NextBtn(); }, this);
    if (DisplayObject *left = part(QStringLiteral("btn_TurnLeft")))
        left->addEventListener(EventType::Click, [this](Event &) { turn(false); }, this);
    if (DisplayObject *right = part(QStringLiteral("btn_TurnRight")))
        right->addEventListener(EventType::Click, [this](Event &) { turn(true); }, this);
    if (DisplayObject *frame = part(Frame)) {
        frame->setMouseChildren(false);
        // The start position and range are read at the press, so they match the geometry as turns,
        // zooms and earlier drags have left it.
        frame->addEventListener(EventType::PointerDown, [this](Event &e) {
            startDrag(Drag::Box, 0, e, m_geometry.box().topLeft(), m_geometry.boxDragRange());
        }, this);
    }
    for (int handle = 0; handle < G::HandleCount; ++handle) {
        DisplayObject *object = part(handlePath(handle));
        if (!object)
            continue;
        object->setMouseChildren(false);
        object->addEventListener(EventType::PointerDown, [this, handle](Event &e) {
            const auto h = G::Handle(handle);
            startDrag(Drag::Handle, handle, e, m_geometry.handlePos(h), m_geometry.handleRange(h));
        }, this);
    }
    m_knob = part<MovieClip>(Knob);
    if (m_knob) {
        m_knob->setMouseChildren(false);
        m_knob->gotoAndStop(1);
        m_knob->addEventListener(EventType::PointerDown, [this](Event &e) {
            // The zero height of the range keeps the knob on its track: only the horizontal
            // movement counts.
            startDrag(Drag::Knob, 0, e, {num_Slider_X, 0}, QRectF(CropGrey::KnobMin, 0, CropGrey::KnobMax, 0));
        }, this);
        m_knob->addEventListener(EventType::PointerOver, [this](Event &) { m_knob->gotoAndStop(2); }, this);
        m_knob->addEventListener(EventType::PointerOut, [this](Event &) {
            // While the knob is dragged the finger may slide off it, so it keeps frame 2 until
            // stopDrag puts it back to frame 1.
            if (m_drag != Drag::Knob)
                m_knob->gotoAndStop(1);
        }, this);
        m_knob->addEventListener(EventType::PressStart, [this](Event &) { m_knob->gotoAndStop(2); }, this);
    }
    // The connection is kept so that FunRemove can end it; the Pinch instance is shared and does
    // not belong to this screen.
    m_pinch = connect(Pinch::instance(), &Pinch::pinched, this, &Face_WK_PictureHandle_S::zoom);
}

void Face_WK_PictureHandle_S::FunShowOriginalPicture(const QImage &copy1, const QImage &copy2)
{
    // One photograph per screen; one that did not decode leaves the wait to
    // the owner.
    if (m_ready || m_removed || !screen() || copy1.isNull())
        return;
    bitmap_Picture1 = copy1;
    bitmap_Picture2 = copy2.isNull() ? copy1 : copy2;
    // The geometry needs the photograph's pixel size before anything is drawn, as both drawing
    // methods below read from it.
    m_geometry.FunStart(Var_Basic::Screen_Show_Height, copy1.width(), copy1.height());
    if (DisplayObject *layer = part(Layer1)) {
        m_copy1 = new Bitmap(bitmap_Picture1);
        layer->addChild(m_copy1);
    }
    if (DisplayObject *layer = part(Layer2)) {
        m_copy2 = new Bitmap(bitmap_Picture2);
        layer->addChild(m_copy2);
    }
    // Must be set before FunPictureChangeBtn runs below, which otherwise moves the knob but leaves
    // the picture unfiltered.
    m_ready = true;
    FunShowPicture();
    FunShowCut();
    Show_Loading::FunRemove();
    if (DisplayObject *cover = part(Cover))
        cover->setVisible(false);
    num_Slider_X = CropGrey::KnobStart;
    FunPictureChangeBtn();
}

// Places both layers alike so that the bright region lies exactly over the dimmed one. The layer
// carries position and scale, while the bitmap inside it carries the rotation and its offset, so
// the scale compares widths after turning: a turned width of 2000 shown at 500 gives 0.25.
void Face_WK_PictureHandle_S::FunShowPicture()
{
    const QSizeF turned = m_geometry.turnedSize();
    const double scale = turned.width() > 0 ? m_geometry.num_Picture_Width / turned.width() : 1;
    for (const auto &[name, copy] : {std::pair{Layer1, m_copy1.data()}, std::pair{Layer2, m_copy2.data()}}) {
        DisplayObject *layer = part(name);
        if (!layer)
            continue;
        layer->setPos(m_geometry.num_Picture_X, m_geometry.num_Picture_Y);
        layer->setScaleXY(scale);
        if (copy) {
            copy->setRotation(m_geometry.int_Picture_Rotation);
            copy->setPos(m_geometry.turnOffset());
        }
    }
}

// Fits frame, mask and handles to the box. A side handle takes its length from the edge it lies on
// and its thickness from the other dimension: in a box 300 wide and 180 high, the left and right
// handles are 80 long and 100 thick, the top and bottom ones 150 long and 80 thick.
void Face_WK_PictureHandle_S::FunShowCut()
{
    const QRectF box = m_geometry.box();
    for (const QString &name : {Frame, Mask}) {
        if (DisplayObject *object = part(name)) {
            object->setPos(box.topLeft());
            object->setWidth(std::max(1.0, box.width()));
            object->setHeight(std::max(1.0, box.height()));
        }
    }
    const HandleFit byHeight = fitFor(box.height());
    const HandleFit byWidth = fitFor(box.width());
    for (int handle = 0; handle < G::HandleCount; ++handle) {
        DisplayObject *object = part(handlePath(handle));
        if (!object)
            continue;
        object->setPos(m_geometry.handlePos(G::Handle(handle)));
        DisplayObject *backing = object->childByName(QStringLiteral("mc_Back"));
        if (handle < G::Top) {
            if (backing) {
                backing->setHeight(byHeight.cornerExtent);
                backing->setWidth(byWidth.cornerExtent);
            }
            // Corner handles stay visible at any box size; only their backing shrinks.
            continue;
        }
        // The right and left handles lie along their edges: their backing's
        // width runs along the edge in both cases.
        const bool vertical = handle == G::Right || handle == G::Left;
        const HandleFit &along = vertical ? byHeight : byWidth;
        const HandleFit &across = vertical ? byWidth : byHeight;
        object->setVisible(along.sidesShown);
        if (!backing)
            continue;
        // A hidden handle keeps its last length, because fitFor gives -1 for it.
        if (along.sidesShown)
            backing->setWidth(along.sideLength);
        if (across.otherThick > 0)
            backing->setHeight(across.otherThick);
    }
}

// Filters the stored photograph afresh on every knob move, not the picture on screen, so the
// effect does not pile up and moving the knob back restores the earlier look.
void Face_WK_PictureHandle_S::FunPictureChangeBtn()
{
    if (m_knob)
        m_knob->setX(num_Slider_X);
    if (!m_ready)
        return;
    // Both layers show the same pixels, so one grey copy serves both.
    const QImage grey = ColorMatrixFilter::apply(bitmap_Picture1, CropGrey::matrix(num_Slider_X));
    for (Bitmap *copy : {m_copy1.data(), m_copy2.data()}) {
        if (copy)
            copy->setImage(grey);
    }
}

void Face_WK_PictureHandle_S::NextBtn()
{
    // Nothing is cut while the leaving question is open.
    if (!m_ready || m_removed || sprite_HandleTips)
        return;
    // A box covering less than one pixel of the photograph makes no picture.
    const QSize size = m_geometry.cutSize();
    if (size.isEmpty())
        return;
    // Cuts from the unfiltered photograph with the same rotation and grey matrix as the display,
    // so the result matches what the box shows but does not depend on the display scale.
    const QImage cut = ColorMatrixFilter::cutTurned(bitmap_Picture1, m_geometry.int_Picture_Rotation,
                                                    m_geometry.cutSource(), size, CropGrey::matrix(num_Slider_X));
    if (cut.isNull())
        return;
    // Stored before the event goes out, so that listeners of FunFinish find the new cut.
    bitmap_Cut = cut;
    dispatchEvent(FaceEvent::FunFinish);
}

void Face_WK_PictureHandle_S::turn(bool right)
{
    if (!m_ready || m_removed)
        return;
    // A running drag holds a start position and range computed before the turn, which would no
    // longer fit the turned picture.
    stopDrag();
    if (right)
        m_geometry.TurnRightBtn();
    else
        m_geometry.TurnLeftBtn();
    FunShowPicture();
    FunShowCut();
}

void Face_WK_PictureHandle_S::zoom(double sx, double sy)
{
    // Pinches come from a shared source, so they can arrive while this screen is hidden or covered
    // by its question; those are ignored.
    if (!m_ready || m_removed || sprite_HandleTips || !isVisible())
        return;
    m_geometry.PictureZoomHandler(sx, sy);
    FunShowPicture();
}

// --- leaving ----------------------------------------------------------------

void Face_WK_PictureHandle_S::FunExit()
{
    if (m_removed)
        return;
    // Without pending pictures there is nothing to ask about, so the screen leaves at once.
    if (V::WK_UnHandlePat_Num <= 0) {
        dispatchEvent(FaceEvent::FunExit);
        return;
    }
    FunShowHandleTips();
}

// Asks whether to go on with the pending pictures. The first button turns them into the batch and
// dispatches FunHandleExam, the second dispatches FunExit, and closing without a choice stays on
// this screen. A repeated back action while the question is open changes nothing.
void Face_WK_PictureHandle_S::FunShowHandleTips()
{
    if (sprite_HandleTips)
        return;
    stopDrag();
    sprite_HandleTips = ViewKit::FunOpenTips(
        this, {Question, 2, {QStringLiteral("补充说明"), QStringLiteral("不补充")}},
        [this] {
            // The choice has to be read before closeHandleTips takes the question down.
            const int chosen = sprite_HandleTips ? sprite_HandleTips->int_Choose_Btn : -1;
            closeHandleTips();
            if (chosen == 0) {
                fillBatch();
                dispatchEvent(FaceEvent::FunHandleExam);
            } else if (chosen == 1) {
                dispatchEvent(FaceEvent::FunExit);
            }
        },
        [this] { closeHandleTips(); });
}

void Face_WK_PictureHandle_S::closeHandleTips()
{
    ViewKit::FunTakeDown(sprite_HandleTips, this);
    // Takes the back key again for this screen, but not once it is removed, when its handler must
    // not be installed anew.
    if (!m_removed)
        holdBackKey([this] { FunExit(); });
}

// Replaces the batch with a copy of the pending pictures and their gestures; the pending lists
// stay as they are. A negative count gives an empty batch. If a list is shorter than the count,
// value(i) supplies a default entry, so both batch lists keep the same length and matching
// indexes.
void Face_WK_PictureHandle_S::fillBatch()
{
    const int count = std::max(0, V::WK_UnHandlePat_Num);
    V::WK_HandlePat_Num = count;
    V::WK_HandlePat_Picture.clear();
    V::WK_HandlePat_Gestures.clear();
    for (int i = 0; i < count; ++i) {
        V::WK_HandlePat_Picture.append(V::WK_UnHandlePat_Picture.value(i));
        V::WK_HandlePat_Gestures.append(V::WK_UnHandlePat_Gestures.value(i));
    }
}

void Face_WK_PictureHandle_S::FunRemove()
{
    if (m_removed)
        return;
    // Set first, so that anything triggered during the teardown already finds the screen closed.
    m_removed = true;
    stopDrag();
    disconnect(m_pinch);
    ViewKit::FunTakeDown(sprite_HandleTips, this);
    takeDownScreen();
    m_copy1 = nullptr;
    m_copy2 = nullptr;
    m_knob = nullptr;
}

// --- dragging ---------------------------------------------------------------

QPointF Face_WK_PictureHandle_S::symbolPoint(const Event &event) const
{
    DisplayObject *symbol = screen();
    return symbol ? symbol->stageToLocal(event.stagePos) : event.stagePos;
}

// Begins a drag if none is running, so a second finger cannot take over. It remembers where the
// finger and the dragged part were at the press.
void Face_WK_PictureHandle_S::startDrag(Drag kind, int handle, const Event &event, QPointF from, const QRectF &range)
{
    if (!m_ready || m_removed || m_drag != Drag::None || sprite_HandleTips)
        return;
    Stage *stage = this->stage() ? this->stage() : Stage::instance();
    DisplayObject *root = stage ? stage->root() : nullptr;
    if (!root)
        return;
    m_drag = kind;
    m_dragHandle = handle;
    // Moves and releases of other pointers are ignored by comparing with this id.
    m_dragPointer = event.pointerId;
    m_dragFinger = symbolPoint(event);
    m_dragFrom = from;
    m_dragRange = range;
    // Move and release count anywhere on the stage: the finger may leave
    // the part it dragged.
    m_dragRoot = root;
    m_moveListener = root->addEventListener(EventType::PointerMove, [this](Event &e) { onDragMove(e); }, this);
    m_upListener = root->addEventListener(EventType::PointerUp, [this](Event &e) { onDragEnd(e); }, this);
}

void Face_WK_PictureHandle_S::onDragMove(const Event &event)
{
    if (event.pointerId != m_dragPointer)
        return;
    // Position is the start plus the finger's whole way since the press, so the part does not jump
    // under the finger and rounding does not add up. A box at (100, 200) pressed at (130, 250) and
    // moved to (150, 240) goes to (120, 190).
    dragTo(m_dragFrom + (symbolPoint(event) - m_dragFinger), false);
}

void Face_WK_PictureHandle_S::onDragEnd(const Event &event)
{
    if (event.pointerId != m_dragPointer)
        return;
    const QPointF pos = m_dragFrom + (symbolPoint(event) - m_dragFinger);
    // The final step must run before stopDrag, which resets m_drag and would leave dragTo nothing
    // to do.
    dragTo(pos, true);
    stopDrag();
}

void Face_WK_PictureHandle_S::dragTo(QPointF pos, bool release)
{
    pos = clampInto(pos, m_dragRange);
    switch (m_drag) {
    case Drag::Box:
        // Moving the box can shift the picture too, by a factor that differs on release, so both
        // are redrawn.
        m_geometry.FunMoveCut(pos, release ? G::ReleasePushFactor : G::PushFactor);
        FunShowCut();
        FunShowPicture();
        break;
    case Drag::Handle:
        if (release) {
            // During the drag only the box is redrawn; the release may also alter the picture's
            // placement, so the picture is redrawn here as well.
            m_geometry.FunReleaseHandle(G::Handle(m_dragHandle), pos);
            FunShowPicture();
        } else {
            m_geometry.FunMoveHandle(G::Handle(m_dragHandle), pos);
        }
        FunShowCut();
        break;
    case Drag::Knob:
        num_Slider_X = pos.x();
        FunPictureChangeBtn();
        break;
    case Drag::None:
        break;
    }
}

// Ends the drag without its release step, so a drag cut short by a turn or the question keeps the
// state of its last move. With no drag running it only resets the fields.
void Face_WK_PictureHandle_S::stopDrag()
{
    if (m_dragRoot) {
        m_dragRoot->removeEventListener(m_moveListener);
        m_dragRoot->removeEventListener(m_upListener);
    }
    m_dragRoot = nullptr;
    m_moveListener = 0;
    m_upListener = 0;
    if (m_drag == Drag::Knob && m_knob)
        m_knob->gotoAndStop(1);
    m_drag = Drag::None;
    m_dragPointer = -1;
}
