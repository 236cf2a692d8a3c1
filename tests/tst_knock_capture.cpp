// Knocks heard through the real audio input: bursts written into the pipe
// that is the default microphone of the private sound server started by
// scripts/with-pulse.sh.
#include "Platform/Microphone.h"
#include "Public/Ass/Ass_KnnSound.h"
#include "support/PipeMicrophone.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>

class TestKnockCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void burstIsOneKnockAndPausedHearsNone();
};

namespace {

// Waits until `ms` more of sound have reached the microphone, so that what
// did not come in that time is known not to have come.
void hear(QSignalSpy &blocks, int ms)
{
    const auto heard = [&blocks] {
        qint64 samples = 0;
        for (const QList<QVariant> &block : std::as_const(blocks))
            samples += block.at(0).value<QList<float>>().size();
        return samples;
    };
    const qint64 target = heard() + qint64(ms) * Microphone::SoundRate / 1000;
    QTRY_VERIFY_WITH_TIMEOUT(heard() >= target, 10000 + ms);
}

} // namespace

void TestKnockCapture::initTestCase()
{
    TestSupport::setUpDevices(TestSupport::Device::Settings);
    if (PipeMicrophone::path().isEmpty())
        QSKIP("no private sound server: run through scripts/with-pulse.sh with pulseaudio installed");
}

void TestKnockCapture::burstIsOneKnockAndPausedHearsNone()
{
    PipeMicrophone pipe;
    QVERIFY(pipe.open());
    Ass_KnnSound knocks;
    QSignalSpy heard(&knocks, &Ass_KnnSound::complete);
    QVERIFY(knocks.recordStart(75, 450, 200));
    auto *microphone = knocks.findChild<Microphone *>();
    QVERIFY(microphone);
    QSignalSpy blocks(microphone, &Microphone::samples);
    // The burst is written only once the input is known to be reading.
    QTRY_VERIFY_WITH_TIMEOUT(!blocks.isEmpty(), 10000);

    pipe.burst(120, 0.9f);
    QVERIFY(heard.wait(10000));
    QCOMPARE(heard.count(), 1);
    const QString knock = heard.at(0).at(0).toString();
    QVERIFY2(knock.startsWith(QLatin1String("1,")), qPrintable(knock));
    hear(blocks, 1000);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(heard.count(), 1);

    QVERIFY(knocks.MicrophonePause());
    pipe.burst(120, 1.0f);
    QTRY_VERIFY_WITH_TIMEOUT(pipe.played(), 10000);
    hear(blocks, 1000);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(heard.count(), 1);
    QVERIFY(knocks.recordStop());
}

QUELVA_TEST_MAIN(TestKnockCapture)
#include "tst_knock_capture.moc"
