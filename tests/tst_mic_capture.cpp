// Records through the real audio input: a line spoken by espeak-ng's Mandarin
// voice is written into the pipe that is the default microphone of the
// private sound server started by scripts/with-pulse.sh.
#include "Platform/Microphone.h"
#include "Public/mediaLib/MicRecognize.h"
#include "standin/SpeechUpload.h"
#include "standin/StandInService.h"
#include "support/PipeMicrophone.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

class TestMicCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void spokenLineReachesTheService();

private:
    std::unique_ptr<StandInService> m_service;
};

// A skip here skips the whole test class, so a machine without the sound server or the speech
// program reports no failure.
void TestMicCapture::initTestCase()
{
    TestSupport::setUpDevices(TestSupport::Device::Settings);
    if (PipeMicrophone::path().isEmpty())
        QSKIP("no private sound server: run through scripts/with-pulse.sh with pulseaudio installed");
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        QSKIP("espeak-ng is not installed");
}

// Exchanges are brought to an end while the service still exists, and only then is it destroyed.
void TestMicCapture::cleanup()
{
    QVERIFY(TestSupport::endExchanges(10000));
    m_service.reset();
}

void TestMicCapture::spokenLineReachesTheService()
{
    const QString line = QStringLiteral("床前明月光");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString spoken = scratch.filePath(QStringLiteral("line.wav"));
    // execute() blocks until the program exits, so the file is complete when it is opened below.
    // The exit code must be 0.
    QCOMPARE(QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("cmn"),
                                                              QStringLiteral("-w"), spoken, line}),
             0);
    QFile file(spoken);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    const QByteArray head = wav.left(44);
    // Guards the reads below, which take four bytes each at offsets 28 and 40 without a bounds
    // check.
    QCOMPARE(head.size(), 44);
    // Length is data bytes divided by bytes per second. At 44100 bytes per second, 88200 bytes of
    // data would be 2 seconds.
    const double spokenSeconds = double(qFromLittleEndian<quint32>(head.constData() + 40))
                                 / qFromLittleEndian<quint32>(head.constData() + 28);
    // Without a floor, a nearly empty file would make the later length comparison pass for almost
    // any recording.
    QVERIFY(spokenSeconds > 0.5);
    const QList<float> voice = PipeMicrophone::samplesOfWav(wav);
    QVERIFY(!voice.isEmpty());
    PipeMicrophone pipe;
    QVERIFY(pipe.open());

    m_service = TestSupport::startService(10000);
    QVERIFY(m_service);
    m_service->setSpokenText(line);

    MicRecognize recognizer;
    QSignalSpy levels(&recognizer, &MicRecognize::micLevel);
    QSignalSpy data(&recognizer, &MicRecognize::data);
    QSignalSpy errors(&recognizer, &MicRecognize::error);
    QVERIFY(recognizer.openMicrophone());
    QVERIFY(recognizer.recordStart(3, -1));

    // The line is written only once the input is known to be reading.
    QTRY_VERIFY_WITH_TIMEOUT(!levels.isEmpty(), 10000);
    pipe.play(voice);
    QTRY_VERIFY_WITH_TIMEOUT(pipe.played(), 30000);
    // The input runs behind the pipe by its latency: a few more blocks
    // bring in the end of the line.
    const qsizetype blocksAtEnd = levels.count();
    // With 40 blocks counted when the pipe ran dry, this waits for the 45th.
    QTRY_VERIFY_WITH_TIMEOUT(levels.count() >= blocksAtEnd + 5, 10000);
    QVERIFY(recognizer.recordStop());

    // True means only that the upload has begun; the answer comes later through data or error.
    QVERIFY(recognizer.Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(data.wait(10000));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(data.at(0).at(0).toString(), QStringLiteral("{\"result\":[\"%1\"]}").arg(line));

    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    const SpeechUpload upload = SpeechUpload::read(requests.constFirst().rawBody);
    QVERIFY2(upload.ok, qPrintable(upload.problem));
    QCOMPARE(upload.sampleRate, 16000);
    QCOMPARE(upload.channels, 1);
    // No sample may be lost or added between the recogniser's buffer and the upload.
    QCOMPARE(upload.samples.size(), recognizer.samples().size());
    // The recording also covers the waits before and after the line, so it may be longer than the
    // speech but not shorter.
    QVERIFY2(upload.seconds() >= spokenSeconds,
             qPrintable(QStringLiteral("%1 s recorded of %2 s spoken").arg(upload.seconds()).arg(spokenSeconds)));
    QVERIFY2(upload.holdsSound(), qPrintable(QStringLiteral("peak %1").arg(upload.peak())));
    // One block above level 0 is enough, since the blocks around the line may be silent.
    bool loud = false;
    for (const QList<QVariant> &level : std::as_const(levels))
        loud = loud || level.at(0).toInt() > 0;
    QVERIFY(loud);
}

QUELVA_TEST_MAIN(TestMicCapture)
#include "tst_mic_capture.moc"
