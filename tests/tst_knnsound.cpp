/*
 * Checks how Ass_KnnSound turns bursts of sound into knock events, using a fake microphone and a
 * clock moved by hand, so burst lengths are exact to the millisecond. Each test starts a detector,
 * schedules sound on the microphone, advances the clock and reads the text of the complete signal,
 * such as "1,649" for one knock of 649 ms. The clock is set up once and shared, while the
 * microphone factory is installed before each test and removed after it. Sound scheduled with
 * activity is heard only as the clock advances, so that call comes first.
 */
#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Public/Ass/Ass_KnnSound.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

// The dictation's settings: level 75, 450 ms of silence, 200 ms a knock.
constexpr int Level = 75;
// A lone block of sound ends only after this much silence, so even the shortest sound is reported
// as 450 ms long.
constexpr int Span = 450;
// Sets both limits: one knock lasts less than 450 + 200 = 650 ms, two knocks less than 450 + 2 ×
// 200 = 850 ms.
constexpr int Fire = 200;

class TestKnnSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startListensForKnocks();
    void burstLengthClassifies_data();
    void burstLengthClassifies();
    void pauseHearsNothingUntilRestart();
    void laterRestartKeepsSpanAndFire();
    void stoppedDetectorStaysDeaf_data();
    void stoppedDetectorStaysDeaf();
    void noOrMutedMicrophoneHearsNothing_data();
    void noOrMutedMicrophoneHearsNothing();

private:
    TestClock *m_clock = nullptr;
};

void TestKnnSound::initTestCase()
{
    m_clock = TestSupport::setUpDevices(TestSupport::Device::Clock).clock;
}

void TestKnnSound::init()
{
    // The tests count the microphones made from zero, so each needs a fresh installation.
    TestMicrophone::install();
}

void TestKnnSound::cleanup()
{
    Microphone::setFactory({});
    // Runs pending deferred deletions now, so that no object of this test lives on into the next.
    TestSupport::flushDeletes();
}

void TestKnnSound::startListensForKnocks()
{
    Ass_KnnSound knocks;
    // Constructing the detector takes no microphone; recordStart does.
    QCOMPARE(TestMicrophone::made().size(), 0);
    QVERIFY(knocks.recordStart(Level, Span, Fire));
    TestMicrophone *microphone = TestMicrophone::last();
    QVERIFY(microphone);
    QVERIFY(microphone->isListening());
    QCOMPARE(microphone->rate(), Microphone::SoundRate);
    QCOMPARE(microphone->gain(), 100);
    QCOMPARE(microphone->silenceLevel(), Level);
    // Restarts and pauses keep the one microphone.
    QVERIFY(knocks.MicrophonePause());
    QVERIFY(knocks.MicrophoneRestart(Level, Span, Fire));
    QCOMPARE(TestMicrophone::made().size(), 1);
    // A pause leaves the input running, so the restart after it has nothing to start again.
    QCOMPARE(microphone->starts(), 1);
}

void TestKnnSound::burstLengthClassifies_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("event"); // empty: none
    QTest::newRow("just one knock") << 649 << QStringLiteral("1,649");
    QTest::newRow("two knocks from span + fire") << 650 << QStringLiteral("2,650");
    QTest::newRow("just two knocks") << 849 << QStringLiteral("2,849");
    QTest::newRow("too long from span + 2 fire") << 850 << QString();
}

void TestKnnSound::burstLengthClassifies()
{
    QFETCH(int, length);
    QFETCH(QString, event);
    Ass_KnnSound knocks;
    QSignalSpy heard(&knocks, &Ass_KnnSound::complete);
    QVERIFY(knocks.recordStart(Level, Span, Fire));
    // The burst begins 100 ms from now, which shows that the reported length is that of the sound
    // and not the time since the start.
    TestMicrophone::last()->activity(100, 100 + length);
    m_clock->advance(100 + length);
    QCOMPARE(heard.count(), event.isEmpty() ? 0 : 1);
    // Without an event the spy is empty, and at(0) would be out of range.
    if (!event.isEmpty())
        QCOMPARE(heard.at(0).at(0).toString(), event);
}

void TestKnnSound::pauseHearsNothingUntilRestart()
{
    Ass_KnnSound knocks;
    QSignalSpy heard(&knocks, &Ass_KnnSound::complete);
    QVERIFY(knocks.recordStart(Level, Span, Fire));
    QVERIFY(knocks.MicrophonePause());
    TestMicrophone *microphone = TestMicrophone::last();
    // Pausing works by raising the silence level to 100, which full-scale sound does not exceed.
    QCOMPARE(microphone->silenceLevel(), 100);
    // Even a block at full scale is no sound while paused; the microphone
    // stays taken and listening.
    microphone->feed(QList<float>(64, 1.0f));
    microphone->activity(0, 500);
    // Goes beyond the 500 ms burst plus 450 ms of silence, so a late event would show up as well.
    m_clock->advance(1000);
    QCOMPARE(heard.count(), 0);
    QVERIFY(microphone->isListening());

    QVERIFY(knocks.MicrophoneRestart(Level, Span, Fire));
    QCOMPARE(microphone->silenceLevel(), Level);
    microphone->activity(0, 500);
    m_clock->advance(500);
    QCOMPARE(heard.count(), 1);
    QCOMPARE(heard.at(0).at(0).toString(), QStringLiteral("1,500"));
}

void TestKnnSound::laterRestartKeepsSpanAndFire()
{
    Ass_KnnSound knocks;
    QSignalSpy heard(&knocks, &Ass_KnnSound::complete);
    QVERIFY(knocks.recordStart(Level, Span, Fire));
    QVERIFY(knocks.MicrophonePause());
    // Only the level of 80 is taken over; the 300 and 100 have no effect on the results below.
    QVERIFY(knocks.MicrophoneRestart(80, 300, 100));
    TestMicrophone *microphone = TestMicrophone::last();
    QCOMPARE(microphone->silenceLevel(), 80);

    // The silence time-out is still 450 ms: a block of sound ends 450 ms on.
    microphone->feed(QList<float>(64, 0.81f));
    // The samples of 0.81 lie just above level 80. With a span of 300 the sound would already have
    // ended by now.
    m_clock->advance(Span - 1);
    QCOMPARE(heard.count(), 0);
    m_clock->advance(1);
    QCOMPARE(heard.count(), 1);
    QCOMPARE(heard.at(0).at(0).toString(), QStringLiteral("1,450"));

    // 600 ms is past 300 + 2 × 100, yet one knock of 450 and 200.
    microphone->activity(0, 600);
    m_clock->advance(600);
    QCOMPARE(heard.count(), 2);
    QCOMPARE(heard.at(1).at(0).toString(), QStringLiteral("1,600"));
}

void TestKnnSound::stoppedDetectorStaysDeaf_data()
{
    QTest::addColumn<bool>("startFirst");
    QTest::addColumn<bool>("stopOnKnock");
    QTest::newRow("stopped before a start") << false << false;
    QTest::newRow("stopped after a start") << true << false;
    QTest::newRow("stopped by its own knock") << true << true;
}

void TestKnnSound::stoppedDetectorStaysDeaf()
{
    QFETCH(bool, startFirst);
    QFETCH(bool, stopOnKnock);
    Ass_KnnSound knocks;
    QSignalSpy heard(&knocks, &Ass_KnnSound::complete);
    // Guarded, because the detector releases its microphone while the test still holds this
    // pointer, which must then read as null.
    QPointer<TestMicrophone> microphone;
    if (startFirst) {
        QVERIFY(knocks.recordStart(Level, Span, Fire));
        microphone = TestMicrophone::last();
    }
    // This branch uses the microphone, so the rows set stopOnKnock only together with startFirst.
    if (stopOnKnock) {
        // Stops the detector from inside its own signal, so recordStop runs while the knock is
        // still being reported.
        connect(&knocks, &Ass_KnnSound::complete, &knocks, [&knocks] { QVERIFY(knocks.recordStop()); });
        microphone->activity(0, 500);
        m_clock->advance(500);
        QCOMPARE(heard.count(), 1);
    } else {
        QVERIFY(knocks.recordStop());
    }
    if (microphone)
        QVERIFY(!microphone->isListening());
    TestSupport::flushDeletes();
    QVERIFY(!microphone); // released

    // A stop is final: neither call brings the detector back, and no further microphone is made.
    QVERIFY(!knocks.MicrophoneRestart(Level, Span, Fire));
    QVERIFY(!knocks.recordStart(Level, Span, Fire));
    QCOMPARE(TestMicrophone::made().size(), startFirst ? 1 : 0);
    QCOMPARE(heard.count(), stopOnKnock ? 1 : 0);
}

void TestKnnSound::noOrMutedMicrophoneHearsNothing_data()
{
    QTest::addColumn<Microphone::State>("state");
    QTest::newRow("no microphone") << Microphone::State::None;
    QTest::newRow("muted") << Microphone::State::Muted;
}

void TestKnnSound::noOrMutedMicrophoneHearsNothing()
{
    QFETCH(Microphone::State, state);
    // Replaces the installation made by init, and must come before the detector asks for its
    // microphone.
    TestMicrophone::install(state);
    Ass_KnnSound knocks;
    QSignalSpy heard(&knocks, &Ass_KnnSound::complete);
    QVERIFY(!knocks.recordStart(Level, Span, Fire));
    // Pausing succeeds even though nothing is listening.
    QVERIFY(knocks.MicrophonePause());
    // Each restart tries again, on the microphone already taken.
    QVERIFY(!knocks.MicrophoneRestart(Level, Span, Fire));
    TestMicrophone *microphone = TestMicrophone::last();
    QVERIFY(microphone);
    QVERIFY(!microphone->isListening());
    QCOMPARE(TestMicrophone::made().size(), 1);
    microphone->activity(0, 500);
    m_clock->advance(500);
    QCOMPARE(heard.count(), 0);

    // A microphone that becomes usable is taken up by the next restart.
    microphone->setState(Microphone::State::Ready);
    QVERIFY(knocks.MicrophoneRestart(Level, Span, Fire));
    microphone->activity(0, 500);
    m_clock->advance(500);
    QCOMPARE(heard.count(), 1);
}

QUELVA_TEST_MAIN(TestKnnSound)
#include "tst_knnsound.moc"
