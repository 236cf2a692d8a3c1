/*
 * Turns presses, moves and releases of the pen into drawn ink and a list of strokes, while a
 * bounding box grows with the points. A press opens a touch with a fresh ink shape, moves extend
 * both the shape and the open stroke, and the release puts that stroke into the list and counts
 * the touch. The picture is cut from the box, so the box is emptied whenever the stroke list is
 * replaced. FunShow has to come first, as a press does nothing without the symbol.
 */
#include "Language/Face/Face_L_HandWriting.h"

#include "Platform/Ink.h"
#include "Platform/Stage.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Ass/WritingPad.h"

#include <cmath>

namespace {
constexpr double PadWidth = WritingPad::PadWidth;

int truncated(double value)
{
    // A position of 12.9 is stored as 12 and one of -0.9 as 0.
    return static_cast<int>(std::trunc(value));
}
} // namespace

Face_L_HandWriting::Face_L_HandWriting(DisplayObject *parent)
    : Face_L_HandWriting(QStringLiteral("language_HandWriting"), parent)
{
}

Face_L_HandWriting::Face_L_HandWriting(const QString &symbol, DisplayObject *parent)
    : DisplayObject(parent)
    , m_pen(this, {[this](const QPointF &p) { HandWritingMouseDown(p); },
                   [this](const QPointF &p) { HandWritingMouseMove(p); }, [this] { HandWritingMouseUp(); }})
    , m_symbol(symbol)
{
}

Face_L_HandWriting::~Face_L_HandWriting() = default;

void Face_L_HandWriting::FunShow(int size, double height)
{
    if (sprite_HandWriting)
        FunRemove();
    int_Size = size;
    num_Show_Height = height;
    int_Gestures_Num = 0;
    arr_Gestures_Sprite.clear();
    arr_Gestures_Point.clear();
    arr_Gestures_Point_All = std::make_shared<StrokeList>();
    // Needs num_Show_Height set already, as the empty box takes its min y from it.
    emptyBox();

    sprite_HandWriting = SymbolLibrary::instance().create(m_symbol);
    addChild(sprite_HandWriting);
    if (DisplayObject *back = sprite_HandWriting->childByName(QStringLiteral("mc_Back")))
        back->setHeight(height);
    m_pen.listen(sprite_HandWriting);
}

void Face_L_HandWriting::FunRemove()
{
    // The pen lets go before the symbol is destroyed. A touch open at this moment is dropped: it
    // is not counted and its points do not reach the stroke list.
    m_pen.stopStroke();
    m_pen.stopPresses();
    m_writing = false;
    m_ink = nullptr;
    if (DisplayObject *symbol = sprite_HandWriting)
        symbol->destroyLater();
    sprite_HandWriting = nullptr;
}

void Face_L_HandWriting::FunRemoveGestures()
{
    // Shapes stand in the order their touches began, so an open one is last: with 3 touches ended
    // and 1 open, the first 3 of 4 shapes go. The smaller number is taken because FunShowGestures
    // may have set a count above the shapes it drew.
    const int taken = int(qMin<qsizetype>(int_Gestures_Num, arr_Gestures_Sprite.size()));
    for (int i = 0; i < taken; ++i) {
        if (Shape *ink = arr_Gestures_Sprite.at(i))
            ink->destroyLater();
    }
    // The shape of a touch still open stays: its release counts it.
    arr_Gestures_Sprite.remove(0, taken);
    int_Gestures_Num = 0;
    arr_Gestures_Point.clear();
    // A new list, as the owner may have handed the old one to the recogniser.
    arr_Gestures_Point_All = std::make_shared<StrokeList>();
    emptyBox();
}

void Face_L_HandWriting::FunCutGesturesPicture()
{
    bitmap_Gestures_Picture =
        WritingPad::FunCutPicture(sprite_HandWriting, num_Show_Height, num_HandWriting_Min_X, num_HandWriting_Max_X,
                                  num_HandWriting_Min_Y, num_HandWriting_Max_Y);
}

void Face_L_HandWriting::FunShowGestures(int count, std::shared_ptr<StrokeList> strokes)
{
    int_Gestures_Num = count;
    // A null list is replaced by an empty one, since HandWritingMouseUp appends to it without a
    // test.
    arr_Gestures_Point_All = strokes ? std::move(strokes) : std::make_shared<StrokeList>();
    emptyBox();
    if (!sprite_HandWriting)
        return;
    const StrokeList &list = *arr_Gestures_Point_All;
    const int drawn = int(qMin<qsizetype>(count, list.size()));
    for (int i = 0; i < drawn; ++i) {
        const QList<int> &stroke = list.at(i);
        Ink *ink = newInk();
        // Values come in pairs, x then y. A last value without a partner is skipped: 5 values give
        // the points starting at 0 and 2.
        for (qsizetype p = 0; p + 1 < stroke.size(); p += 2) {
            const QPointF point(stroke.at(p), stroke.at(p + 1));
            if (p == 0)
                ink->moveTo(point.x(), point.y());
            else
                ink->lineTo(point.x(), point.y());
            widenBox(point);
        }
        arr_Gestures_Sprite.append(ink);
    }
}

// --- writing --------------------------------------------------------------

void Face_L_HandWriting::HandWritingMouseDown(const QPointF &position)
{
    if (!sprite_HandWriting)
        return;
    // A touch whose release never came ends here rather than lock the pad.
    if (m_writing)
        HandWritingMouseUp();
    Ink *ink = newInk();
    ink->moveTo(position.x(), position.y());
    arr_Gestures_Sprite.append(ink);
    m_ink = ink;
    m_writing = true;
}

void Face_L_HandWriting::HandWritingMouseMove(const QPointF &position)
{
    if (!m_writing)
        return;
    if (m_ink)
        m_ink->lineTo(position.x(), position.y());
    // Shown at once, not at the next frame, so the ink keeps up with the finger.
    if (Stage *stage = Stage::instance())
        stage->redrawNow();
    arr_Gestures_Point << truncated(position.x()) << truncated(position.y());
    widenBox(position);
}

void Face_L_HandWriting::HandWritingMouseUp()
{
    if (!m_writing)
        return;
    m_writing = false;
    m_ink = nullptr;
    m_pen.stopStroke();
    // Two written strokes and one tap give a count of 3 but only 2 strokes in the list, so the
    // count must not be used as an index into it.
    if (!arr_Gestures_Point.isEmpty()) {
        arr_Gestures_Point_All->append(arr_Gestures_Point);
        arr_Gestures_Point.clear();
    }
    ++int_Gestures_Num;
}

Ink *Face_L_HandWriting::newInk()
{
    return WritingPad::FunNewInk(sprite_HandWriting, int_Size);
}

// --- bounding box ---------------------------------------------------------

void Face_L_HandWriting::emptyBox()
{
    num_HandWriting_Max_X = 0;
    num_HandWriting_Min_X = PadWidth;
    num_HandWriting_Max_Y = 0;
    num_HandWriting_Min_Y = num_Show_Height;
}

void Face_L_HandWriting::widenBox(const QPointF &position)
{
    // Both bounds are tested for each point, because the first one has to move max and min alike:
    // a point at x 200 on an empty box makes both 200. With an else, min would stay at the far
    // edge.
    if (position.x() > num_HandWriting_Max_X)
        num_HandWriting_Max_X = position.x();
    if (position.x() < num_HandWriting_Min_X)
        num_HandWriting_Min_X = position.x();
    if (position.y() > num_HandWriting_Max_Y)
        num_HandWriting_Max_Y = position.y();
    if (position.y() < num_HandWriting_Min_Y)
        num_HandWriting_Min_Y = position.y();
}
