#pragma once

#include <QElapsedTimer>
#include <QObject>

// The millisecond clock that drags and flicks are timed with: a reading that
// only counts up from an arbitrary origin and wraps as an unsigned 32-bit
// number, so differences of two readings are taken modulo 2^32.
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

// Test double: moves only when told.
class TestClock : public Clock
{
    Q_OBJECT
public:
    using Clock::Clock;
    quint32 getTimer() const override { return m_now; }
    void set(quint32 ms) { m_now = ms; }
    void advance(quint32 ms) { m_now += ms; }

private:
    quint32 m_now = 1000;
};
