/*
 * Timers that run on a replaceable clock. A ClockTimer arms itself with the current Clock and is
 * fired by it: QtClock uses the timer's own QTimer, while TestClock keeps a list of due times and
 * fires them only inside advance().
 */
#include "Platform/Clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
QPointer<Clock> s_clock;
}

Clock *Clock::instance()
{
    if (!s_clock)
        s_clock = new QtClock(QCoreApplication::instance());
    return s_clock;
}

void Clock::setInstance(Clock *clock)
{
    s_clock = clock;
}

void Clock::arm(ClockTimer *timer, int ms)
{
    timer->m_loopTimer.start(std::max(ms, 0));
}

void Clock::disarm(ClockTimer *timer)
{
    timer->m_loopTimer.stop();
}

void Clock::fire(ClockTimer *timer)
{
    timer->fire();
}

ClockTimer::ClockTimer(QObject *parent)
    : QObject(parent)
{
    m_loopTimer.setSingleShot(true);
    connect(&m_loopTimer, &QTimer::timeout, this, &ClockTimer::fire);
}

ClockTimer::ClockTimer(int ms, bool singleShot, QObject *parent)
    : ClockTimer(parent)
{
    m_interval = ms;
    m_singleShot = singleShot;
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::start()
{
    // Disarms on the old clock before asking for the current one, so a replaced clock takes effect
    // at the next start.
    stop();
    m_clock = Clock::instance();
    m_clock->arm(this, m_interval);
}

void ClockTimer::stop()
{
    if (Clock *clock = m_clock) {
        m_clock = nullptr;
        clock->disarm(this);
    }
}

void ClockTimer::fire()
{
    // A null m_clock means not running, so a late fire is ignored.
    if (!m_clock)
        return;
    // A repeating timer is armed again before its handlers run, so one that
    // stops it from inside stays stopped.
    if (m_singleShot)
        m_clock = nullptr;
    else
        m_clock->arm(this, m_interval);
    emit timeout();
}

void ClockTimer::singleShot(int ms, QObject *context, std::function<void()> call)
{
    auto *timer = new ClockTimer(ms, true, context);
    // The timer is a child of the context, so the call is dropped if the context goes first.
    connect(timer, &ClockTimer::timeout, timer, [timer, call = std::move(call)] {
        timer->deleteLater();
        call();
    });
    timer->start();
}

QtClock::QtClock(QObject *parent)
    : Clock(parent)
{
    m_timer.start();
}

quint32 QtClock::getTimer() const
{
    // Wraps to 0 after about 49.7 days.
    return quint32(m_timer.elapsed());
}

// Fires the due timers one by one in order of time, and of arming when times are equal. The list
// is searched again after each, since handlers may arm or stop timers. A repeating timer of 30
// armed at 0 fires at 30, 60 and 90 during advance(100) and is left armed for 120.
void TestClock::advance(quint32 ms)
{
    const quint64 target = m_ticks + ms;
    for (;;) {
        auto next = m_armed.end();
        for (auto it = m_armed.begin(); it != m_armed.end(); ++it) {
            if (it->timer && it->due <= target
                && (next == m_armed.end() || it->due < next->due
                    || (it->due == next->due && it->order < next->order)))
                next = it;
        }
        if (next == m_armed.end())
            break;
        const QPointer<ClockTimer> timer = next->timer;
        // Time moves to the due moment before the timer fires, so its handlers see that moment and
        // not the target.
        m_now += quint32(next->due - m_ticks);
        m_ticks = next->due;
        m_armed.erase(next);
        fire(timer);
    }
    m_now += quint32(target - m_ticks);
    m_ticks = target;
    m_armed.removeIf([](const Armed &armed) { return !armed.timer; });
}

int TestClock::pendingTimers() const
{
    return int(std::count_if(m_armed.cbegin(), m_armed.cend(), [](const Armed &armed) { return !armed.timer.isNull(); }));
}

void TestClock::arm(ClockTimer *timer, int ms)
{
    // Keeps at most one entry per timer, so arming again replaces the old due time.
    disarm(timer);
    // A repeating timer of no interval would never let advance() finish.
    const int wait = std::max(ms, timer->isSingleShot() ? 0 : 1);
    m_armed.append({timer, m_ticks + quint64(wait), m_nextOrder++});
}

void TestClock::disarm(ClockTimer *timer)
{
    m_armed.removeIf([timer](const Armed &armed) { return armed.timer == timer; });
}
