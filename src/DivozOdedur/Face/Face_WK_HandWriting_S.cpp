/*
 * Draws white strokes over a touch area and records them as point lists. A press on the layer
 * opens a stroke, stage-wide moves extend it, and a release or a move outside the inner box stores
 * it at index int_Gestures_Num of four parallel lists: points, pen width, shown width and Shape.
 * Undo and redo shift that index against int_Can_CancelRevoke and keep the record, until a new
 * stroke takes over the undone places. Points stay in the units of the width they were drawn at,
 * so a new size means redrawing by ratio, not rewriting. FunShow must run first, as it creates the
 * layer that the strokes hang on.
 */
#include "DivozOdedur/Face/Face_WK_HandWriting_S.h"

#include "Platform/Shape.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Var/PutAt.h"

#include <cmath>

namespace {
const QString Symbol = QStringLiteral("wk_HandWriting");
const QString TouchArea = QStringLiteral("mc_Back");

} // namespace

Face_WK_HandWriting_S::Face_WK_HandWriting_S(DisplayObject *parent)
    : DisplayObject(parent)
{
}

Face_WK_HandWriting_S::~Face_WK_HandWriting_S()
{
    // The move and release listeners sit on the stage root and capture this, so they must come off
    // before the object is gone.
    stopFollowing();
}

void Face_WK_HandWriting_S::FunShow(int mode, double size, double showWidth, double showHeight)
{
    // Showing again without a FunRemove would otherwise leave the former symbol and its press
    // listener in place.
    if (sprite_HandWriting)
        FunRemove();
    int_Handle_Type = mode;
    num_Size = size;
    num_Show_Width = showWidth;
    num_Show_Height = showHeight;
    arr_Gestures_All.clear();
    arr_Gestures_Size.clear();
    arr_Gestures_MaxWidth.clear();
    arr_Gestures_Sprite.clear();
    arr_Gestures_Point.clear();
    int_Gestures_Num = 0;
    int_Can_CancelRevoke = 0;

    sprite_HandWriting = SymbolLibrary::instance().create(Symbol);
    addChild(sprite_HandWriting);
    if (DisplayObject *back = sprite_HandWriting->childByName(TouchArea)) {
        back->setWidth(showWidth);
        back->setHeight(showHeight);
    }
    m_pressListener = sprite_HandWriting->addEventListener(
        EventType::PointerDown, [this](Event &e) { onPress(e); }, this);
}

void Face_WK_HandWriting_S::FunRemove()
{
    stopFollowing();
    m_drawing = false;
    m_ink = nullptr;
    if (sprite_HandWriting) {
        sprite_HandWriting->removeEventListener(m_pressListener);
        sprite_HandWriting->destroyLater();
    }
    m_pressListener = 0;
    sprite_HandWriting = nullptr;
    // The point lists, widths and counts stay as they were, so the strokes can still be read once
    // the layer is down.
    arr_Gestures_Sprite.clear();
}

void Face_WK_HandWriting_S::FunRefreshGestures(double showWidth, double showHeight)
{
    // Ending the stroke stores num_Show_Width as its recorded width, so this has to happen before
    // the new width is set below.
    if (m_drawing)
        HandWritingMouseUp();
    // Stops at the strokes in force; undone ones keep their hidden shapes until a redo draws them
    // afresh.
    for (int i = 0; i < int_Gestures_Num && i < arr_Gestures_Sprite.size(); ++i) {
        if (Shape *drawing = arr_Gestures_Sprite.at(i))
            drawing->destroyLater();
        arr_Gestures_Sprite[i] = nullptr;
    }
    num_Show_Width = showWidth;
    num_Show_Height = showHeight;
    if (sprite_HandWriting) {
        if (DisplayObject *back = sprite_HandWriting->childByName(TouchArea)) {
            back->setWidth(showWidth);
            back->setHeight(showHeight);
        }
    }
    for (int i = 0; i < int_Gestures_Num; ++i)
        putAt(arr_Gestures_Sprite, i, QPointer<Shape>(drawStroke(i)));
}

void Face_WK_HandWriting_S::FunRevokeGestures()
{
    if (int_Gestures_Num <= 0)
        return;
    // Lowered first, so that the count is now the index of the stroke to hide: from 3 strokes it
    // becomes 2, and index 2 is the third one.
    --int_Gestures_Num;
    ++int_Can_CancelRevoke;
    if (Shape *drawing = arr_Gestures_Sprite.value(int_Gestures_Num))
        drawing->setVisible(false);
}

void Face_WK_HandWriting_S::FunCancelRevokeGestures()
{
    if (int_Can_CancelRevoke <= 0 || int_Gestures_Num >= arr_Gestures_All.size())
        return;
    // Drawn anew: the picture may have been zoomed since the undo.
    if (Shape *old = arr_Gestures_Sprite.value(int_Gestures_Num))
        old->destroyLater();
    // The count still names the first undone stroke here, so it may rise only after the drawing is
    // stored.
    putAt(arr_Gestures_Sprite, int_Gestures_Num, QPointer<Shape>(drawStroke(int_Gestures_Num)));
    ++int_Gestures_Num;
    --int_Can_CancelRevoke;
}

// --- drawing ------------------------------------------------------------

void Face_WK_HandWriting_S::onPress(const Event &event)
{
    if (int_Handle_Type != PenMode || !sprite_HandWriting)
        return;
    HandWritingMouseDown(sprite_HandWriting->stageToLocal(event.stagePos));
    // Still false if the press was refused. If an earlier stroke was open, the call above has
    // ended it and taken its stage listeners off, so the ones added below don't pile up.
    if (!m_drawing)
        return;
    // Moves and releases of other pointers are ignored. A second finger's press takes the stroke
    // over, since it ends the first one and replaces this id.
    m_pointerId = event.pointerId;
    // Moves and the release are followed on the whole stage: a finger that
    // leaves the picture must still end the stroke at its edge.
    Stage *stage = this->stage() ? this->stage() : Stage::instance();
    m_root = stage ? stage->root() : nullptr;
    if (!m_root)
        return;
    m_moveListener = m_root->addEventListener(EventType::PointerMove, [this](Event &e) {
        if (e.pointerId == m_pointerId && sprite_HandWriting)
            HandWritingMouseMove(sprite_HandWriting->stageToLocal(e.stagePos));
    }, this);
    m_releaseListener = m_root->addEventListener(EventType::PointerUp, [this](Event &e) {
        if (e.pointerId == m_pointerId)
            HandWritingMouseUp();
    }, this);
}

void Face_WK_HandWriting_S::stopFollowing()
{
    // Repeated calls do no harm: the root is forgotten at the end, and a root destroyed meanwhile
    // reads as null here.
    if (m_root) {
        m_root->removeEventListener(m_moveListener);
        m_root->removeEventListener(m_releaseListener);
    }
    m_moveListener = 0;
    m_releaseListener = 0;
    m_root = nullptr;
}

void Face_WK_HandWriting_S::HandWritingMouseDown(const QPointF &position)
{
    if (!sprite_HandWriting || int_Handle_Type != PenMode)
        return;
    // A stroke whose release never came ends here rather than lock the pen.
    if (m_drawing)
        HandWritingMouseUp();
    Shape *ink = newInk(num_Size);
    // The press point places the ink but isn't recorded; the record starts with the first move.
    ink->moveTo(position.x(), position.y());
    m_ink = ink;
    arr_Gestures_Point.clear();
    m_drawing = true;
}

void Face_WK_HandWriting_S::HandWritingMouseMove(const QPointF &position)
{
    if (!m_drawing)
        return;
    // Tested before the point is stored, so the record holds no move from outside the box. Later
    // moves are ignored until a new press, even if the finger comes back in.
    if (!insideInnerBox(position)) {
        HandWritingMouseUp();
        return;
    }
    if (m_ink)
        m_ink->lineTo(position.x(), position.y());
    // Stored flat as x, y, x, y and cut to whole units: 103.8, 57.2 is kept as 103, 57, while the
    // live ink uses the exact position.
    arr_Gestures_Point << int(std::trunc(position.x())) << int(std::trunc(position.y()));
    // The ink keeps up with the finger instead of waiting for the next frame.
    if (Stage *stage = this->stage())
        stage->redrawNow();
}

void Face_WK_HandWriting_S::HandWritingMouseUp()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    stopFollowing();
    const QPointer<Shape> ink = m_ink;
    m_ink = nullptr;
    // A press without a move takes no place in the record and returns before the undone strokes
    // are dropped, so redo still works after it.
    if (arr_Gestures_Point.isEmpty()) {
        if (ink)
            ink->destroyLater();
        return;
    }
    // The undone strokes give up their places for good.
    for (qsizetype i = int_Gestures_Num; i < arr_Gestures_Sprite.size(); ++i) {
        if (Shape *undone = arr_Gestures_Sprite.at(i))
            undone->destroyLater();
        arr_Gestures_Sprite[i] = nullptr;
    }
    // All four lists are written at the same index. With 3 strokes recorded and 1 undone, the new
    // one replaces index 2, the count returns to 3 and nothing is left to redo.
    putAt(arr_Gestures_All, int_Gestures_Num, arr_Gestures_Point);
    putAt(arr_Gestures_Size, int_Gestures_Num, num_Size);
    putAt(arr_Gestures_MaxWidth, int_Gestures_Num, num_Show_Width);
    putAt(arr_Gestures_Sprite, int_Gestures_Num, ink);
    arr_Gestures_Point.clear();
    ++int_Gestures_Num;
    int_Can_CancelRevoke = 0;
}

// Keeps the pen's centre half a pen width from the edges, so the line stays inside the picture: a
// 12 wide pen on a 600 wide picture may run from x 6 to 594.
bool Face_WK_HandWriting_S::insideInnerBox(const QPointF &position) const
{
    const double half = num_Size / 2;
    return position.x() >= half && position.x() <= num_Show_Width - half && position.y() >= half
        && position.y() <= num_Show_Height - half;
}

Shape *Face_WK_HandWriting_S::drawStroke(int index)
{
    const QList<int> points = arr_Gestures_All.value(index);
    // A missing entry reads as 0 and is turned away below, which also keeps the division from
    // meeting a zero.
    const double recorded = arr_Gestures_MaxWidth.value(index);
    if (!sprite_HandWriting || recorded <= 0)
        return nullptr;
    // Scales points and pen alike: recorded at 600 and shown at 900, f is 1.5, so x 100 lands at
    // 150 and a 12 wide pen draws 18 wide.
    const double f = num_Show_Width / recorded;
    Shape *drawing = newInk(arr_Gestures_Size.value(index) * f);
    // A single point is a tap, not a stroke: no mark, as on every reader.
    if (points.size() < 4)
        return drawing;
    drawing->moveTo(points.at(0) * f, points.at(1) * f);
    // Steps by coordinate pairs; a last x without its y is skipped.
    for (qsizetype p = 2; p + 1 < points.size(); p += 2)
        drawing->lineTo(points.at(p) * f, points.at(p + 1) * f);
    return drawing;
}

// Callers must have checked sprite_HandWriting, which is used here without a test.
Shape *Face_WK_HandWriting_S::newInk(double width)
{
    auto *ink = new Shape;
    // Presses pass to the touch area below however much ink lies over it.
    ink->setMouseEnabled(false);
    sprite_HandWriting->addChild(ink);
    ink->lineStyle(width, SymbolLibrary::instance().color(QStringLiteral("whiteOut")));
    return ink;
}
