#pragma once

#include "Platform/DisplayObject.h"

#include <QList>
#include <QPointer>

class Shape;

// The white-out pen layer ("wk_HandWriting") over a question picture: its
// origin is the picture's top-left corner and its touch area the picture as
// shown. It records white strokes beside the picture, never in it, with
// undo, redo and a redraw at a new size; the host turns the strokes in force
// into a GesturesText.
class Face_WK_HandWriting_S : public DisplayObject
{
    Q_OBJECT
public:
    static constexpr int PenMode = 1;
    static constexpr int HandMode = 2;

    explicit Face_WK_HandWriting_S(DisplayObject *parent = nullptr);
    ~Face_WK_HandWriting_S() override;

    QPointer<DisplayObject> sprite_HandWriting;
    // Written by the host: PenMode draws, HandMode ignores presses.
    int int_Handle_Type = PenMode;
    // Written by the host: the pen width of the next stroke.
    double num_Size = 12.5;
    double num_Show_Width = 0;
    double num_Show_Height = 0;
    // The stroke record; entries from int_Gestures_Num + int_Can_CancelRevoke
    // on are left-overs.
    QList<QList<int>> arr_Gestures_All;
    QList<double> arr_Gestures_Size;
    QList<double> arr_Gestures_MaxWidth;
    QList<QPointer<Shape>> arr_Gestures_Sprite;
    int int_Gestures_Num = 0;
    int int_Can_CancelRevoke = 0;
    // The points of the stroke being drawn.
    QList<int> arr_Gestures_Point;

    // Mode, pen width and the picture's shown size; an empty record.
    void FunShow(int mode, double size, double showWidth, double showHeight);
    void FunRemove();
    // The picture now shows at this size: the strokes in force are drawn
    // again for it. A stroke still open ends first, at the size it was
    // drawn at.
    void FunRefreshGestures(double showWidth, double showHeight);
    // Undo; nothing while no stroke is in force.
    void FunRevokeGestures();
    // Redo; nothing while nothing is undone.
    void FunCancelRevokeGestures();

    // The touch handlers, in layer units; public so a test can draw without
    // a pointer.
    void HandWritingMouseDown(const QPointF &position);
    void HandWritingMouseMove(const QPointF &position);
    void HandWritingMouseUp();

private:
    void onPress(const Event &event);
    void stopFollowing();
    bool insideInnerBox(const QPointF &position) const;
    Shape *drawStroke(int index);
    Shape *newInk(double width);

    QPointer<Shape> m_ink;       // the drawing of the open stroke
    bool m_drawing = false;
    int m_pointerId = 0;
    int m_pressListener = 0;
    int m_moveListener = 0;
    int m_releaseListener = 0;
    QPointer<DisplayObject> m_root;
};
