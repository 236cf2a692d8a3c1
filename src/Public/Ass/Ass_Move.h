#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class ClockTimer;
class DisplayObject;
struct Event;

// What an owner hands the drag-scroll helper. range is the signed distance
// from the start to the other bound (window height - content height for a
// list taller than its window); 0 means the clip cannot be dragged.
struct MoveOptions
{
    DisplayObject *movie = nullptr;       // the clip that moves
    DisplayObject *parentmovie = nullptr; // recorded only
    double startx = 0, starty = 0, range = 0;
    int type = 2;                         // 1 horizontal, 2 vertical
};

// Makes one clip draggable along one axis between two bounds: past either
// end it follows the finger at half the distance, on release it glides on
// with the finger's speed and slows down, and a clip left past an end comes
// back to it. While a drag has carried the clip more than 5 units from its
// press position its children take no touches; they take them again 500 ms
// after the clip has come to rest, or at the next press. Once it has, the
// press shows as pressed no more (Stage::cancelPress).
//
// The pointer is read in the coordinates of the root view
// (Face_Parents::sprite_Parents), the clip's coordinate is the one in its
// parent. Moves and the release are listened to on the root view only while
// a drag runs, the frame event on the clip only while it glides or returns.
// The owner owns the object (give it a parent or delete it); deleting it
// drops every listener. A clip destroyed under it simply ends everything.
class Ass_Move : public QObject
{
    Q_OBJECT
public:
    explicit Ass_Move(const MoveOptions &options, QObject *parent = nullptr);
    ~Ass_Move() override;

    // A list contentHeight high in a window windowHeight high: started,
    // vertical, resting at `start`, draggable only when taller than the
    // window, owned by owner.
    static Ass_Move *FunVerticalList(DisplayObject *clip, DisplayObject *parentMovie, QPointF start,
                                     double contentHeight, double windowHeight, QObject *owner);
    // Such a list's range: 0 when it fits, else window less content.
    static double FunListRange(double contentHeight, double windowHeight);
    // y brought within the positions such a list can rest at, `top` being
    // its highest.
    static double FunListPlace(double y, double top, double contentHeight, double windowHeight);

    // Stops the drag-scrolling, deletes it later (this may run inside one of
    // its handlers) and clears the pointer; a null pointer is left alone.
    static void FunTakeDown(QPointer<Ass_Move> &move);

    // Starts listening for presses on the clip, only when num_Move_Range is
    // not 0 now.
    void FunShowMove();
    // Stops listening for presses; a drag in progress ends with the clip
    // left where it is. A glide or return under way runs on to its end.
    void FunRemoveMove();

    // A paged list's next page: called on the release of a drag that pulled
    // the clip more than PullDistance past its low bound (its bottom or
    // right end come into the window and beyond). With it set, a clip that
    // fits its window can be dragged too, so a short list can be pulled.
    std::function<void()> fun_PullPastEnd;
    static constexpr double PullDistance = 80;

    QPointer<DisplayObject> movie_Move;
    QPointer<DisplayObject> movie_Parent;
    int int_Move_Type = 2;
    // Owners may rewrite the start and the range at any time; the bounds are
    // derived afresh at every pointer event and frame.
    double num_Move_Start_X = 0;
    double num_Move_Start_Y = 0;
    double num_Move_Range = 0;

    double num_StartMove_Place = 0;   // the clip's coordinate at the press
    double num_X_Off_Set = 0;         // pointer minus clip at the press
    double num_Y_Off_Set = 0;
    // The latest position sample (1) and the one before it (2), with
    // millisecond clock readings; differences wrap modulo 2^32.
    double num_X1 = 0, num_Y1 = 0;
    quint32 int_Time1 = 0;
    double num_X2 = 0, num_Y2 = 0;
    quint32 int_Time2 = 0;

    double num_Speed = 0;             // units per second, + toward larger coordinates
    int int_EaseMove_Direction = 0;   // 1 toward larger, 2 toward smaller
    int int_ReturnMove_Direction = 0; // 1 back to the high bound, 2 to the low bound

    int int_Has_Move = 0;             // a drag is in progress
    int int_EaseMove = 0;             // gliding
    int int_ReturnLocation = 0;       // returning
    int int_Has_Waiting = 0;          // the rest timer runs
    // 500 ms, single shot, restarted at every rest; on the Clock, so a test
    // clock decides when the rows take touches again.
    ClockTimer *timer_Waiting = nullptr;

private:
    bool horizontal() const { return int_Move_Type == 1; }
    double start() const { return horizontal() ? num_Move_Start_X : num_Move_Start_Y; }
    double lowBound() const;
    double highBound() const;
    double clipPos() const;
    void setClipPos(double value);
    double along(const QPointF &p) const { return horizontal() ? p.x() : p.y(); }
    // A stage point in the root view's coordinates (the clip's parent's when
    // there is no root view).
    QPointF pointerAt(const QPointF &stagePos) const;

    void onPress(Event &event);
    void onDragMove(Event &event);
    void onDragRelease(Event &event);
    void onFrame();
    void glideStep();
    void returnStep();
    void returnCheck();
    void rest();
    void onRestTimeout();

    void listenDrag();
    void stopDrag();
    void attachFrame();
    void detachFrame();
    void stopMotion();
    void onClipDestroyed();

    int m_pressListener = 0;
    // The root view and, for moves outside it, the stage's root.
    QPointer<DisplayObject> m_dragRoot;
    QPointer<DisplayObject> m_stageRoot;
    int m_dragMoveListener = 0;
    int m_dragUpListener = 0;
    int m_stageMoveListener = 0;
    int m_stageUpListener = 0;
    int m_dragPointer = 0;
    QPointer<DisplayObject> m_frameSource;
    int m_frameListener = 0;
};
