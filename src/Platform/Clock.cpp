#include "Platform/Clock.h"

#include <QCoreApplication>
#include <QPointer>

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

QtClock::QtClock(QObject *parent)
    : Clock(parent)
{
    m_timer.start();
}

quint32 QtClock::getTimer() const
{
    return quint32(m_timer.elapsed());
}
