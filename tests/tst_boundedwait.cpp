// A wait for a condition checked each frame and bounded on the clock: it
// ends once, with true as soon as the condition holds, or with what the
// condition says at the bound; never from within start().
#include "Platform/BoundedWait.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QtTest>

#include <memory>

// The tests step time and frames themselves, advance() for the clock and frames() for the stage,
// so the moment a wait ends is exact.
class TestBoundedWait : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void endsOnce_data();
    void endsOnce();
    void contextGoneEndsSilently();
    void cancelEndsSilently();

private:
    TestClock *m_clock = nullptr;
    std::unique_ptr<Stage> m_stage;
};

void TestBoundedWait::initTestCase()
{
    using TestSupport::Device;
    m_clock = TestSupport::setUpDevices(Device::Clock).clock;
}

void TestBoundedWait::init()
{
    m_stage = std::make_unique<Stage>(QSize(360, 480), 30);
}

void TestBoundedWait::cleanup()
{
    // The stage goes first, so that objects it leaves for deferred deletion are flushed here too
    // and not during the next test.
    m_stage.reset();
    TestSupport::flushDeletes();
}

void TestBoundedWait::endsOnce_data()
{
    QTest::addColumn<bool>("onFrames");  // checked on the stage's frames
    QTest::addColumn<int>("holdsAtMs");  // when the condition comes true; -1 never
    QTest::addColumn<bool>("checkCall"); // check() called right after it comes true
    QTest::addColumn<int>("endsAtMs");
    QTest::addColumn<bool>("held");

    QTest::newRow("holds from the start, next frame") << true << 0 << false << 0 << true;
    QTest::newRow("holds later, next frame") << true << 300 << false << 300 << true;
    QTest::newRow("never, at the bound") << true << -1 << false << 1000 << false;
    QTest::newRow("no frames, check()") << false << 300 << true << 300 << true;
    // The condition holds from 300, but nothing looks at it until the bound. The wait ends at 1000
    // and still reports true, because the condition is asked once more then.
    QTest::newRow("no frames, not checked, at the bound") << false << 300 << false << 1000 << true;
    QTest::newRow("no frames, never") << false << -1 << false << 1000 << false;
}

void TestBoundedWait::endsOnce()
{
    QFETCH(bool, onFrames);
    QFETCH(int, holdsAtMs);
    QFETCH(bool, checkCall);
    QFETCH(int, endsAtMs);
    QFETCH(bool, held);

    // Without a display object only check() and the bound can end the wait.
    DisplayObject *frames = onFrames ? m_stage->root() : nullptr;
    bool holds = false;
    int ends = 0;
    bool result = false;
    int endedAt = -1;
    int now = 0;
    // The callback captures `now` by reference, so endedAt is the loop's step at the moment of the
    // call.
    BoundedWait *wait = BoundedWait::start(this, frames, 1000, [&holds] { return holds; }, [&](bool ok) {
        ++ends;
        result = ok;
        endedAt = now;
    });
    const QPointer<BoundedWait> alive(wait);
    // Each step moves the clock, then the condition, then draws a frame, so a condition set at 300
    // is seen at 300. Running on to 1200 leaves two steps in which a second end would be counted.
    for (now = 0; now <= 1200; now += 100) {
        if (now > 0)
            m_clock->advance(100);
        if (now == holdsAtMs) {
            holds = true;
            if (checkCall && alive)
                alive->check();
        }
        if (now == 0)
            QCOMPARE(ends, 0); // never from within start()
        TestSupport::frames(m_stage.get());
    }
    QCOMPARE(ends, 1);
    QCOMPARE(result, held);
    QCOMPARE(endedAt, endsAtMs);
    TestSupport::flushDeletes();
    QVERIFY(!alive);
    // A wait ended early by its condition must also take back the timer for its bound.
    QCOMPARE(m_clock->pendingTimers(), 0);
}

void TestBoundedWait::contextGoneEndsSilently()
{
    auto *context = new QObject;
    int ends = 0;
    const QPointer<BoundedWait> wait =
        BoundedWait::start(context, m_stage->root(), 1000, [] { return false; }, [&ends](bool) { ++ends; });
    delete context;
    // No flush comes before this check: the wait goes together with its context, not later.
    QVERIFY(!wait);
    m_clock->advance(2000);
    TestSupport::frames(m_stage.get());
    QCOMPARE(ends, 0);
}

void TestBoundedWait::cancelEndsSilently()
{
    bool holds = false;
    int ends = 0;
    const QPointer<BoundedWait> wait =
        BoundedWait::start(this, m_stage->root(), 1000, [&holds] { return holds; }, [&ends](bool) { ++ends; });
    wait->cancel();
    // The condition comes true only after the cancel, so both the next frame and the bound would
    // have something to report if the wait were still active.
    holds = true;
    TestSupport::frames(m_stage.get());
    m_clock->advance(2000);
    QCOMPARE(ends, 0);
    TestSupport::flushDeletes();
    QVERIFY(!wait);
}

QUELVA_TEST_MAIN(TestBoundedWait)
#include "tst_boundedwait.moc"
