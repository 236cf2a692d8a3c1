// Timers on the clock: a test clock fires each timer at its own time, in the
// order they fall due, as often as a long step covers, and never after stop.
#include "Platform/Clock.h"

#include <QtTest>

// Installs a fresh TestClock as the program's clock before each test and takes it out afterwards,
// so the timers a test makes run on time that passes only in advance(). Tests step that time and
// compare what fired with what was due. One test puts the event-loop clock in its place for a
// while and has to hand the test clock back.
class TestClockTimers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firesInOrderOfDue_data();
    void firesInOrderOfDue();
    void stoppedInsideItsOwnTimeout();
    void restartMovesTheDue();
    void deletedTimerIsForgotten();
    void singleShotNeedsItsContext();
    void eventLoopClockFires();

private:
    TestClock *m_clock = nullptr;
};

void TestClockTimers::init()
{
    m_clock = new TestClock(this);
    Clock::setInstance(m_clock);
}

void TestClockTimers::cleanup()
{
    // Taken out before the delete, so that the shared pointer never names a clock that is gone.
    Clock::setInstance(nullptr);
    delete m_clock;
    m_clock = nullptr;
}

void TestClockTimers::firesInOrderOfDue_data()
{
    QTest::addColumn<QList<quint32>>("steps");
    QTest::addColumn<QString>("fired"); // a: 300 single shot, b: 200 repeating

    QTest::newRow("short of both") << QList<quint32>{199} << QString();
    // b falls due at 200, 400 and 600, a once at 300; b's next, at 800, lies beyond the step.
    QTest::newRow("one step over all") << QList<quint32>{700} << QStringLiteral("b a b b");
    // A step that ends right on a due time fires it: b at 200, a at 300, b at 400.
    QTest::newRow("exactly at the dues") << QList<quint32>{200, 100, 100} << QStringLiteral("b a b");
    QTest::newRow("small steps") << QList<quint32>{50, 50, 50, 50, 50, 50, 50, 50, 50} << QStringLiteral("b a b");
}

void TestClockTimers::firesInOrderOfDue()
{
    QFETCH(QList<quint32>, steps);
    QFETCH(QString, fired);
    QStringList seen;
    ClockTimer a(300, true, nullptr);
    ClockTimer b(200, false, nullptr);
    connect(&a, &ClockTimer::timeout, this, [&] { seen << QStringLiteral("a"); });
    connect(&b, &ClockTimer::timeout, this, [&] { seen << QStringLiteral("b"); });
    a.start();
    b.start();
    for (quint32 step : steps)
        m_clock->advance(step);
    QCOMPARE(seen.join(u' '), fired);
    QCOMPARE(b.isActive(), true);
    QCOMPARE(a.isActive(), !fired.contains(u'a'));
}

void TestClockTimers::stoppedInsideItsOwnTimeout()
{
    ClockTimer repeating(100, false, nullptr);
    int fired = 0;
    connect(&repeating, &ClockTimer::timeout, this, [&] {
        // Stopped in the timeout at 200; the remaining 800 of the step must bring no more.
        if (++fired == 2)
            repeating.stop();
    });
    repeating.start();
    m_clock->advance(1000);
    QCOMPARE(fired, 2);
    QVERIFY(!repeating.isActive());
    QCOMPARE(m_clock->pendingTimers(), 0);
}

void TestClockTimers::restartMovesTheDue()
{
    ClockTimer pause(100, true, nullptr);
    QSignalSpy spy(&pause, &ClockTimer::timeout);
    pause.start();
    m_clock->advance(60);
    // Moves the due from 100 to 160: nothing at 120, one timeout at 160.
    pause.start();
    m_clock->advance(60);
    QCOMPARE(spy.size(), 0);
    m_clock->advance(40);
    QCOMPARE(spy.size(), 1);
    m_clock->advance(1000);
    QCOMPARE(spy.size(), 1);
}

void TestClockTimers::deletedTimerIsForgotten()
{
    auto *timer = new ClockTimer(100, true, nullptr);
    timer->start();
    QCOMPARE(m_clock->pendingTimers(), 1);
    delete timer;
    QCOMPARE(m_clock->pendingTimers(), 0);
    // Passes the deleted timer's due time; an entry left in the clock would come up here.
    m_clock->advance(200);
}

void TestClockTimers::singleShotNeedsItsContext()
{
    int calls = 0;
    auto *context = new QObject;
    ClockTimer::singleShot(100, context, [&] { ++calls; });
    ClockTimer::singleShot(100, this, [&] { ++calls; });
    delete context;
    m_clock->advance(100);
    QCOMPARE(calls, 1);
    m_clock->advance(100);
    QCOMPARE(calls, 1);
}

// The program's own clock runs timers on the event loop.
void TestClockTimers::eventLoopClockFires()
{
    QtClock clock;
    Clock::setInstance(&clock);
    ClockTimer timer(1, true, nullptr);
    QSignalSpy spy(&timer, &ClockTimer::timeout);
    timer.start();
    QVERIFY(spy.wait());
    QCOMPARE(spy.size(), 1);
    QVERIFY(!timer.isActive());
    // The local clock ends with this function, so the test clock goes back in first.
    Clock::setInstance(m_clock);
}

QTEST_GUILESS_MAIN(TestClockTimers)
#include "tst_clock.moc"
