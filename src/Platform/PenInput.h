#pragma once

#include <QPointF>
#include <QPointer>

#include <functional>

class DisplayObject;
class QObject;
struct Event;

// Follows one pointer over a writing surface: a press on the surface opens a
// stroke, moves of that pointer over the surface continue it, and its release
// anywhere on the stage ends it. Positions reach the handlers in the
// surface's units.
//
// Moves count only while the surface itself is under the finger, so nothing
// is written through a control lying over it.
class PenInput
{
public:
    struct Handlers
    {
        std::function<void(const QPointF &)> down;
        std::function<void(const QPointF &)> move;
        std::function<void()> up;
    };

    // context: the owner, whose lifetime bounds the listeners.
    PenInput(QObject *context, Handlers handlers);
    ~PenInput();
    PenInput(const PenInput &) = delete;
    PenInput &operator=(const PenInput &) = delete;

    // Listens for presses on the surface; nothing when already listening or
    // without a surface.
    void listen(DisplayObject *surface);
    // Presses are no longer listened for; an open stroke goes on.
    void stopPresses();
    bool listening() const { return m_pressListener != 0; }
    // Stops following the open stroke's moves and release.
    void stopStroke();

private:
    void onPointerDown(const Event &event);
    void onPointerMove(const Event &event);
    void onPointerUp(const Event &event);

    QObject *const m_context;
    const Handlers m_handlers;
    QPointer<DisplayObject> m_surface;
    int m_pointerId = 0;         // the pointer that opened the stroke
    int m_pressListener = 0;
    int m_moveListener = 0;
    int m_releaseListener = 0;
    QPointer<DisplayObject> m_moveSource;
    QPointer<DisplayObject> m_releaseSource; // the stage's root
};
