/*
 * Runs a wait that ends through end(), reached from a frame, from check() or from the bound's
 * timer, or silently through cancel(). Whichever comes first sets m_ended, and the others then do
 * nothing.
 */
#include "Platform/BoundedWait.h"

#include "Platform/DisplayObject.h"

#include <utility>

BoundedWait *BoundedWait::start(QObject *context, DisplayObject *frames, int boundMs, Condition holds, Done done)
{
    auto *wait = new BoundedWait(context, std::move(holds), std::move(done));
    if (frames) {
        wait->m_frameSource = frames;
        wait->m_frameListener = frames->addEventListener(EventType::EnterFrame, [wait](Event &) { wait->check(); }, wait);
    }
    wait->m_bound.setInterval(boundMs);
    wait->m_bound.start();
    return wait;
}

BoundedWait::BoundedWait(QObject *context, Condition holds, Done done)
    : QObject(context), m_holds(std::move(holds)), m_done(std::move(done))
{
    m_bound.setSingleShot(true);
    // The condition is asked once more at the bound, so done can still get true there.
    connect(&m_bound, &ClockTimer::timeout, this, [this] { end(m_holds()); });
}

void BoundedWait::check()
{
    if (!m_ended && m_holds())
        end(true);
}

void BoundedWait::cancel()
{
    if (m_ended)
        return;
    m_ended = true;
    m_bound.stop();
    if (m_frameSource)
        m_frameSource->removeEventListener(m_frameListener);
    m_frameListener = 0;
    deleteLater();
}

void BoundedWait::end(bool held)
{
    if (m_ended)
        return;
    // The caller may start another wait or take its screen down from here.
    const Done done = std::move(m_done);
    // The callback is already in a local and the clean-up comes first, so nothing of this object
    // is touched once the call begins.
    cancel();
    if (done)
        done(held);
}
