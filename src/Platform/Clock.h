#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class ClockTimer;

// The millisecond clock that drags and flicks are timed with: a reading that
// only counts up from an arbitrary origin and wraps as an unsigned 32-bit
// number, so differences of two readings are taken modulo 2^32.
//
// Pauses, countdowns and bounded waits run on ClockTimers of this clock, so
// a replacement clock that moves only when told also decides when they fire.
class Clock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    static Clock *instance();
    // Installs a replacement (tests); the previous one is not deleted.
    static void setInstance(Clock *clock);

    virtual quint32 getTimer() const = 0;
    // Milliseconds from an earlier reading to now.
    static quint32 since(quint32 earlier) { return instance()->getTimer() - earlier; }

protected:
    friend class ClockTimer;
    // Fires `timer` once, `ms` from now, through ClockTimer::fire(). The
    // default runs it on a Qt timer of the event loop.
    virtual void arm(ClockTimer *timer, int ms);
    virtual void disarm(ClockTimer *timer);
    static void fire(ClockTimer *timer);
};

// A single-shot or repeating timer on the clock that was installed when it
// started. Its timeout comes from the event loop (or a test clock's advance),
// never from inside start().
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ClockTimer(int ms, bool singleShot, QObject *parent);
    ~ClockTimer() override;

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    void setSingleShot(bool on) { m_singleShot = on; }
    bool isSingleShot() const { return m_singleShot; }
    bool isActive() const { return m_clock != nullptr; }

    // (Re)starts the interval from now.
    void start();
    void stop();

    // Calls `call` once after `ms`, unless `context` is gone by then.
    static void singleShot(int ms, QObject *context, std::function<void()> call);

signals:
    void timeout();

private:
    friend class Clock;
    void fire();

    int m_interval = 0;
    bool m_singleShot = false;
    QPointer<Clock> m_clock;   // the clock it is armed on; null when stopped
    QTimer m_loopTimer;        // used by the event-loop clock
};

class QtClock : public Clock
{
    Q_OBJECT
public:
    explicit QtClock(QObject *parent = nullptr);
    quint32 getTimer() const override;

private:
    QElapsedTimer m_timer;
};

// Test double: moves only when told, and fires the timers that fall due on
// the way, each at its own time and in the order they fall due.
class TestClock : public Clock
{
    Q_OBJECT
public:
    using Clock::Clock;
    quint32 getTimer() const override { return m_now; }
    void set(quint32 ms) { m_now = ms; }
    void advance(quint32 ms);
    // Timers armed on this clock and not yet fired.
    int pendingTimers() const;

protected:
    void arm(ClockTimer *timer, int ms) override;
    void disarm(ClockTimer *timer) override;

private:
    struct Armed
    {
        QPointer<ClockTimer> timer;
        quint64 due = 0;
        quint64 order = 0;
    };
    quint32 m_now = 1000;
    // Time moved by advance(), unwrapped; dues are counted on it.
    quint64 m_ticks = 0;
    quint64 m_nextOrder = 0;
    QList<Armed> m_armed;
};
