#pragma once

#include "Platform/Clock.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DisplayObject;

// A wait for a condition that cannot be told when it changes: the condition
// is checked on every frame of `frames` and whenever check() is called, and
// the wait ends with true the first time it holds. After `boundMs` on the
// Clock it ends with whatever the condition says then, so a condition that
// never comes true cannot keep a caller waiting for ever.
//
// It ends once, never from within start(), and not at all when `context`
// goes first; it deletes itself when it has ended.
class BoundedWait : public QObject
{
    Q_OBJECT
public:
    using Condition = std::function<bool()>;
    using Done = std::function<void(bool held)>;

    // `frames` may be null: the condition is then checked only by check()
    // and at the bound.
    static BoundedWait *start(QObject *context, DisplayObject *frames, int boundMs, Condition holds, Done done);

    // Checks the condition now.
    void check();
    // Ends the wait without a call; safe from inside any callback.
    void cancel();

private:
    BoundedWait(QObject *context, Condition holds, Done done);
    void end(bool held);

    Condition m_holds;
    Done m_done;
    ClockTimer m_bound;
    QPointer<DisplayObject> m_frameSource;
    int m_frameListener = 0;
    bool m_ended = false;
};
