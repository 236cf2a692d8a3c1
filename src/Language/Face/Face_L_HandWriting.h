#pragma once

#include "Platform/DisplayObject.h"
#include "Platform/PenInput.h"
#include "Public/Ass/Ass_Discern.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class Ink;
class Shape;

// The pad on which a pupil writes one character ("language_HandWriting",
// 640 wide, as high as the owner says). It draws the ink as the finger moves
// and keeps what was written as a stroke list for the recogniser: the move
// positions of each touch, cut toward zero, in pad units; the touch-down
// point is never recorded. It judges nothing and sends nothing.
//
// The stroke list and the picture pass to whoever takes them: clearing gives
// the pad a new list, and every cut makes a new picture, so what an owner
// took earlier never changes.
class Face_L_HandWriting : public DisplayObject
{
    Q_OBJECT
public:
    explicit Face_L_HandWriting(DisplayObject *parent = nullptr);
    ~Face_L_HandWriting() override;

    // The symbol FunShow builds: a 640-unit sprite whose mc_Back is stretched
    // to the pad height.
    const QString &padSymbol() const { return m_symbol; }

    // The pad's symbol; presses and moves are listened for on it.
    QPointer<DisplayObject> sprite_HandWriting;
    int int_Size = 18;
    double num_Show_Height = 0;
    // Touches ended since the pad was last cleared, taps included; one ink
    // shape each.
    int int_Gestures_Num = 0;
    QList<QPointer<Shape>> arr_Gestures_Sprite;
    QList<int> arr_Gestures_Point; // the stroke being written
    // The finished strokes with at least one point, in writing order.
    std::shared_ptr<StrokeList> arr_Gestures_Point_All;
    // Bounding box of the recorded points, from the unrounded positions.
    // Empty: max x 0, min x 640, max y 0, min y the pad's height.
    double num_HandWriting_Min_X = 640;
    double num_HandWriting_Max_X = 0;
    double num_HandWriting_Min_Y = 0;
    double num_HandWriting_Max_Y = 0;
    // The latest cut.
    QImage bitmap_Gestures_Picture;

    // Stroke width and height; builds the symbol, empties everything and
    // starts listening for presses.
    void FunShow(int size, double height);
    // Stops listening and takes the symbol out; the owner then takes the pad
    // out of its holder.
    void FunRemove();
    // Clears the ink and starts a new, empty stroke list and bounding box.
    // The latest picture stays.
    void FunRemoveGestures();
    // A new picture of the bounding box with a 20-unit margin, the pad drawn
    // over white. Only while the stroke list holds a point.
    void FunCutGesturesPicture();
    // Draws a stored stroke list on an empty pad and keeps writing into that
    // same list.
    void FunShowGestures(int count, std::shared_ptr<StrokeList> strokes);

    // The touch handlers, public so that a test can write without a pointer.
    // Positions are in pad units.
    void HandWritingMouseDown(const QPointF &position);
    void HandWritingMouseMove(const QPointF &position);
    void HandWritingMouseUp();

protected:
    // A pad over another symbol of the same shape.
    Face_L_HandWriting(const QString &symbol, DisplayObject *parent);

private:
    Ink *newInk();
    void emptyBox();
    void widenBox(const QPointF &position);

    QPointer<Ink> m_ink;         // the shape of the open touch
    bool m_writing = false;      // a touch is open
    PenInput m_pen;              // presses and moves on the pad's symbol
    QString m_symbol;
};
