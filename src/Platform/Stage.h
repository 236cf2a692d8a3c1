#pragma once

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include <functional>

class DisplayObject;
class QGraphicsScene;
class QGraphicsView;
class QEvent;

// The stage: one Graphics View scene in device pixels with a root display
// object at the origin, the frame event at the frame rate, and pointer input
// turned into display-tree events. One stage exists at a time.
class Stage : public QObject
{
    Q_OBJECT
public:
    explicit Stage(const QSize &pixelSize, int frameRate, QObject *parent = nullptr);
    ~Stage() override;

    static Stage *instance();

    DisplayObject *root() const { return m_root; }
    QGraphicsScene *scene() const { return m_scene; }
    // The window; created on first use.
    QGraphicsView *view();
    void show();

    QSize pixelSize() const { return m_size; }
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int fps);

    // Listeners of "enterFrame" on any object are called once per frame.
    void registerFrameListener(DisplayObject *object);
    void unregisterFrameListener(DisplayObject *object);
    // Runs one frame now (tests step frames with it).
    void advanceFrame();
    quint64 frameCount() const { return m_frameCount; }

    // Pointer input in stage coordinates; the view feeds these and tests may
    // call them directly.
    void pointerDown(const QPointF &stagePos, int pointerId = 0);
    void pointerMove(const QPointF &stagePos, int pointerId = 0);
    void pointerUp(const QPointF &stagePos, int pointerId = 0);
    QPointF lastPointerPos() const { return m_lastPointer; }
    DisplayObject *pressTarget(int pointerId = 0) const;
    // Ends the grab of an object and of its subtree (it left the tree).
    void releaseGrab(DisplayObject *object);
    // Gives the window the mouse cursor of what the mouse is over
    // (DisplayObject::shownCursor()); the arrow over nothing.
    void showCursor();

    // Whether a press holds the object now. A press holds the nearest object
    // holding both the pressed object and the one under the pointer, with
    // its ancestors: what a release there would click. Each object entering
    // or leaving that set hears "pressStart" or "pressEnd".
    bool isHeld(const DisplayObject *object) const;
    // Drops what a pointer's press holds for the rest of its gesture: a list
    // that starts to follow the finger, a row that starts to swipe. The
    // release is still reported and clicks as usual.
    void cancelPress(int pointerId);

    // Renders the whole stage as the window shows it.
    QImage grab() const;
    // Repaints what has changed in the window at once rather than at the
    // next turn of the event loop, so that ink keeps up with the finger;
    // nothing while it is hidden.
    void redrawNow();

    // Runs `work` once the first frame is out: the window's first paint, or
    // the first frame tick when the window has not painted by then. At once
    // when that has passed, when no frame is to come, or without a stage.
    // Work the first screen does not need waits so, to let it show sooner.
    static void afterFirstFrame(QObject *context, std::function<void()> work);

signals:
    // After each frame tick, whether or not the view repainted.
    void frameDrawn();
    // After the window has painted the stage.
    void viewPainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Press
    {
        QPointer<DisplayObject> target;         // where it went down
        QList<QPointer<DisplayObject>> held;    // innermost first
        bool cancelled = false;
    };

    void dispatchPointer(const QString &type, DisplayObject *target, const QPointF &pos, int id);
    // Hovers `hit` (the root where nothing is hit); true when that changed
    // the hovered object and its handlers ran.
    bool updateHover(const QPointF &pos, DisplayObject *hit);
    // The object under pos, the hover updated for the mouse.
    DisplayObject *hitOnce(const QPointF &pos, int pointerId);
    void updateHold(int pointerId, const QPointF &pos);
    void setHeld(int pointerId, const QList<QPointer<DisplayObject>> &now, const QPointF &pos);
    void endHold(const QList<QPointer<DisplayObject>> &held, int pointerId, const QPointF &pos);
    bool heldByOther(const DisplayObject *object, int pointerId) const;
    void dispatchHold(const QString &type, DisplayObject *object, const QPointF &pos, int id);
    bool firstFramePending() const;
    void passFirstFrame();
    void runHeldWork();

    static Stage *s_instance;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    DisplayObject *m_root = nullptr;
    QSize m_size;
    int m_frameRate = 30;
    QTimer m_frameTimer;
    quint64 m_frameCount = 0;
    bool m_firstFramePassed = false;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_heldWork;
    QList<QPointer<DisplayObject>> m_frameListeners;
    QHash<int, Press> m_presses;
    QPointer<DisplayObject> m_hover;
    QPointF m_lastPointer;
};
