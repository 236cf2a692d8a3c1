#include "Platform/Clock.h"
#include "Platform/Microphone.h"
#include "Public/Net/Net_Data.h"
#include "Public/mediaLib/MicRecognize.h"
#include "common/Settings.h"
#include "standin/SpeechUpload.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// A block of equal samples has a known level and a known 16-bit value, which makes the expected
// numbers below easy to work out.
QList<float> block(int count, float value)
{
    return QList<float>(count, value);
}

// There is no bounds check: the caller must make sure that four bytes exist from at onwards.
quint32 le32At(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

} // namespace

class TestMicRecognize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wavLayout_data();
    void wavLayout();
    void wavSamples_data();
    void wavSamples();
    void zlibStreamInflates();

    void activityLevel_data();
    void activityLevel();
    void soundStartAndEnd();
    void testMicrophonePlaysOnTheClock();

    void nothingListensBeforeRecordStart();
    void microphoneReleasedWithRecogniser();
    void noOrMutedMicrophoneRecordsNothing_data();
    void noOrMutedMicrophoneRecordsNothing();
    void micLevelOnlyWhileCapturing();
    void emptyBufferSendsNothing();
    void secondRecordingReplacesFirst();
    void uploadOnTheWire();
    void replyHandedOnUntouched();
    void oneUploadAtATime();
    void failuresEndAsError_data();
    void failuresEndAsError();
    void neverAnsweredEndsByTheBound();

    void standInAnswers_data();
    void standInAnswers();
    void standInRejectsBrokenUploads_data();
    void standInRejectsBrokenUploads();

private:
    // A recording of `samples` made through a recogniser on a test microphone.
    MicRecognize *recorded(const QList<float> &samples);
    QByteArray postRaw(const QByteArray &body, int *status);

    TestClock *m_clock = nullptr;
    std::unique_ptr<StandInService> m_service;
    // The settings as they were after set-up. init() puts them back, so a test that shortens a
    // time-out does not affect the next one.
    Settings m_settings;
};

void TestMicRecognize::initTestCase()
{
    using TestSupport::Device;
    // Device set-up comes first, so that the settings saved below are the test ones.
    m_clock = TestSupport::setUpDevices(Device::Settings | Device::Clock).clock;
    m_settings = Settings::current();
}

// Runs before each data row as well, so request counts start from zero and TestMicrophone::last()
// belongs to the current row once a microphone has been made.
void TestMicRecognize::init()
{
    Settings::setCurrent(m_settings);
    TestMicrophone::install();
    m_service = TestSupport::startService(10000);
    QVERIFY(m_service);
}

// Exchanges are ended while the service is still there. The deferred deletes are flushed last, so
// objects given to deleteLater() do not live on into the next test.
void TestMicRecognize::cleanup()
{
    QVERIFY(TestSupport::endExchanges(10000));
    m_service.reset();
    Microphone::setFactory({});
    TestSupport::flushDeletes();
}

// The recogniser is returned even if recording could not start; its buffer is then empty and
// Recognize refuses. Callers put it in a unique_ptr, which is compatible with the parent set here,
// because a deleted child leaves its parent's list.
MicRecognize *TestMicRecognize::recorded(const QList<float> &samples)
{
    auto *recognizer = new MicRecognize(this);
    if (!recognizer->recordStart(3, -1))
        return recognizer;
    TestMicrophone::last()->feed(samples);
    recognizer->recordStop();
    return recognizer;
}

// Posts bytes of the caller's choice, which the recogniser would not produce. On a time-out the
// result is empty and status is left untouched, so the caller must give it a starting value.
QByteArray TestMicRecognize::postRaw(const QByteArray &body, int *status)
{
    QNetworkRequest request(QUrl(m_service->baseUrl() + StandInService::speechPath()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(MicRecognize::ContentType));
    QNetworkReply *reply = Net_Data::network()->post(request, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that has already finished will not emit the signal again, so waiting for it without
    // this check would use up the full ten seconds.
    if (!reply->isFinished() && !finished.wait(10000))
        return {};
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return answer;
}

// At two bytes a sample, the file is 44 + 2n bytes, the first length field 36 + 2n and the second
// 2n. For 8000 samples that gives 16044, 16036 and 16000.
void TestMicRecognize::wavLayout_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<quint32>("riffLength");
    QTest::addColumn<quint32>("dataLength");
    QTest::newRow("half a second") << 8000 << 16044 << 16036u << 16000u;
    QTest::newRow("one sample") << 1 << 46 << 38u << 2u;
    QTest::newRow("nothing") << 0 << 44 << 36u << 0u;
}

void TestMicRecognize::wavLayout()
{
    QFETCH(int, samples);
    QFETCH(int, fileBytes);
    QFETCH(quint32, riffLength);
    QFETCH(quint32, dataLength);
    const QByteArray wav = MicRecognize::wavFile(block(samples, 0.25f));
    QCOMPARE(wav.size(), fileBytes);
    QCOMPARE(le32At(wav, 4), riffLength);
    QCOMPARE(le32At(wav, 40), dataLength);
    // The two length fields are copied from the file, having been checked just above, so this
    // comparison settles the fixed fields between them.
    const QByteArray header = QByteArray::fromHex("52494646") + wav.mid(4, 4)
                              + QByteArray::fromHex("57415645666d7420" "10000000" "0100" "0100" "803e0000" "007d0000"
                                                    "0200" "1000" "64617461")
                              + wav.mid(40, 4);
    // Compared as spaced hex, so that a failure prints readable bytes.
    QCOMPARE(wav.left(44).toHex(' '), header.toHex(' '));
}

// A sample is held to the range -1 to 1, multiplied by 32767 and cut toward zero: 0.99999 gives
// 32766.67 and is written as 32766, and -0.5 gives -16383.5 and is written as -16383. The scale is
// symmetric, so the lowest value written is -32767.
void TestMicRecognize::wavSamples_data()
{
    QTest::addColumn<float>("sample");
    QTest::addColumn<int>("written");
    QTest::newRow("full scale") << 1.0f << 32767;
    QTest::newRow("negative full scale") << -1.0f << -32767;
    QTest::newRow("just under full scale") << 0.99999f << 32766;
    QTest::newRow("half, cut toward zero") << -0.5f << -16383;
    QTest::newRow("zero") << 0.0f << 0;
    QTest::newRow("over full scale held") << 1.5f << 32767;
    QTest::newRow("under negative full scale held") << -1.5f << -32767;
    QTest::newRow("infinity held") << std::numeric_limits<float>::infinity() << 32767;
    QTest::newRow("not a number is silence") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestMicRecognize::wavSamples()
{
    QFETCH(float, sample);
    QFETCH(int, written);
    const QByteArray wav = MicRecognize::wavFile({0.0f, sample});
    QCOMPARE(wav.size(), 48);
    // The sample under test is the second one, so it lies at 44 + 2 = 46. A writer that stored
    // only the first sample would fail the size check above.
    QCOMPARE(int(qFromLittleEndian<qint16>(wav.constData() + 46)), written);
}

void TestMicRecognize::zlibStreamInflates()
{
    const QList<float> samples = {0.5f, -0.25f, 1.0f, 0.0f};
    const QByteArray wav = MicRecognize::wavFile(samples);
    const QByteArray stream = MicRecognize::zlibStream(wav);
    // RFC 1950: deflate with a check value over the header's two bytes.
    QCOMPARE(stream.at(0) & 0x0f, 8);
    // The two header bytes, read as one big-endian number, must divide by 31. For 0x78 0x9c that
    // is 30876, or 31 times 996.
    QCOMPARE(((quint8(stream.at(0)) << 8) | quint8(stream.at(1))) % 31, 0);
    const SpeechUpload upload = SpeechUpload::read(stream);
    QVERIFY2(upload.ok, qPrintable(upload.problem));
    QCOMPARE(upload.wav, wav);
    // The values follow the same scaling: -0.25 times 32767 is -8191.75, cut to -8191.
    QCOMPARE(upload.samples, QList<qint16>({16383, -8191, 32767, 0}));
}

void TestMicRecognize::activityLevel_data()
{
    QTest::addColumn<QList<float>>("samples");
    QTest::addColumn<int>("level");
    QTest::newRow("silence") << block(160, 0.0f) << 0;
    QTest::newRow("loudest sample counts") << QList<float>({0.1f, -0.42f, 0.3f}) << 42;
    QTest::newRow("full scale") << QList<float>({-1.0f}) << 100;
    QTest::newRow("overshoot held at 100") << QList<float>({2.0f}) << 100;
    QTest::newRow("empty block") << QList<float>() << 0;
    QTest::newRow("not a number") << QList<float>({std::numeric_limits<float>::quiet_NaN(), 0.2f}) << 20;
}

// The same block goes through the static calculation and through a listening microphone, so the
// two cannot drift apart.
void TestMicRecognize::activityLevel()
{
    QFETCH(QList<float>, samples);
    QFETCH(int, level);
    QCOMPARE(Microphone::levelOf(samples), level);
    TestMicrophone microphone(nullptr);
    QVERIFY(microphone.start());
    microphone.feed(samples);
    QCOMPARE(microphone.activityLevel(), level);
}

void TestMicRecognize::soundStartAndEnd()
{
    TestMicrophone microphone(nullptr);
    // Sound begins with a block above level 20 and ends once 500 ms have passed without another
    // such block.
    microphone.setSilenceLevel(20, 500);
    QSignalSpy starts(&microphone, &Microphone::soundStart);
    QSignalSpy ends(&microphone, &Microphone::soundEnd);
    QVERIFY(microphone.start());
    microphone.feed(block(10, 0.1f));
    QCOMPARE(starts.count(), 0);
    microphone.feed(block(10, 0.3f));
    // A second loud block belongs to the sound already running and must not announce a new start.
    microphone.feed(block(10, 0.5f));
    QCOMPARE(starts.count(), 1);
    m_clock->advance(400);
    microphone.feed(block(10, 0.1f));
    QCOMPARE(ends.count(), 0); // quiet for less than the time-out
    // 400 + 100 ms since the last loud block reaches the time-out exactly.
    m_clock->advance(100);
    QCOMPARE(ends.count(), 1); // no further block is needed to end it
    microphone.feed(block(10, 0.2f)); // at the silence level is quiet
    QCOMPARE(starts.count(), 1);
    microphone.feed(block(10, 0.21f));
    QCOMPARE(starts.count(), 2);
    m_clock->advance(300);
    microphone.feed(block(10, 0.5f)); // the quiet counts from the last sound
    // The loud block 300 ms into this sound restarts the count, so the end is due 500 ms after
    // that block and not 500 ms after the start.
    m_clock->advance(499);
    QCOMPARE(ends.count(), 1);
    m_clock->advance(1);
    QCOMPARE(ends.count(), 2);

    microphone.setSilenceLevel(100, 500);
    microphone.feed(block(10, -1.0f)); // nothing is above 100
    QCOMPARE(starts.count(), 2);
    microphone.setSilenceLevel(20, -1);
    microphone.feed(block(10, 0.5f));
    QCOMPARE(starts.count(), 3);
    m_clock->advance(60000); // no time-out: sound until listening stops
    QCOMPARE(ends.count(), 2);
    // Stopping closes a sound that is still open, so each start has its end even without a
    // time-out.
    microphone.stop();
    QCOMPARE(ends.count(), 3);
}

// Counted from the top of the test, listening runs from 200 to 400 ms. Of the blocks planned for
// 100, 300 and 600 ms only the second falls inside, and a missed block is not delivered late.
void TestMicRecognize::testMicrophonePlaysOnTheClock()
{
    TestMicrophone microphone(nullptr);
    QSignalSpy blocks(&microphone, &Microphone::samples);
    microphone.play(100, block(4, 0.1f)); // before listening: lost
    microphone.play(300, block(5, 0.2f));
    microphone.play(600, block(6, 0.3f)); // after stop: lost
    m_clock->advance(200);
    QVERIFY(microphone.start());
    m_clock->advance(200);
    QCOMPARE(blocks.count(), 1);
    QCOMPARE(blocks.at(0).at(0).value<QList<float>>(), block(5, 0.2f));
    microphone.stop();
    m_clock->advance(400);
    QCOMPARE(blocks.count(), 1);
}

// Opening the microphone creates it without listening; recordStart is what begins listening, with
// the gain at 50 and the silence level at 0.
void TestMicRecognize::nothingListensBeforeRecordStart()
{
    MicRecognize recognizer;
    QVERIFY(recognizer.openMicrophone());
    TestMicrophone *microphone = TestMicrophone::last();
    QVERIFY(microphone);
    QVERIFY(!microphone->isListening());
    QCOMPARE(microphone->starts(), 0);
    QVERIFY(recognizer.recordStart(3, -1));
    QVERIFY(microphone->isListening());
    QCOMPARE(microphone->gain(), 50);
    QCOMPARE(microphone->silenceLevel(), 0);
    recognizer.recordStop();
    QVERIFY(!microphone->isListening());
    // The one microphone is kept.
    QVERIFY(recognizer.recordStart(3, -1));
    // Two recordings and an explicit open have still made a single microphone.
    QCOMPARE(TestMicrophone::made().size(), 1);
}

void TestMicRecognize::microphoneReleasedWithRecogniser()
{
    auto *recognizer = new MicRecognize;
    QVERIFY(recognizer->recordStart(3, -1));
    // QPointer turns null when its object is destroyed, so the check after the delete reads no
    // freed memory.
    const QPointer<TestMicrophone> microphone = TestMicrophone::last();
    QVERIFY(microphone);
    delete recognizer;
    QVERIFY(!microphone);
}

// The two states part at opening: with no microphone the open itself fails, while a muted one
// opens and is refused only by recordStart.
void TestMicRecognize::noOrMutedMicrophoneRecordsNothing_data()
{
    QTest::addColumn<Microphone::State>("state");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no microphone") << Microphone::State::None << false;
    QTest::newRow("muted") << Microphone::State::Muted << true;
}

void TestMicRecognize::noOrMutedMicrophoneRecordsNothing()
{
    QFETCH(Microphone::State, state);
    QFETCH(bool, opens);
    // Replaces the factory that init() installed, so it has to come before the recogniser asks for
    // a microphone.
    TestMicrophone::install(state);
    MicRecognize recognizer;
    QSignalSpy levels(&recognizer, &MicRecognize::micLevel);
    QCOMPARE(recognizer.openMicrophone(), opens);
    QVERIFY(!recognizer.recordStart(3, -1));
    QVERIFY(!recognizer.isCapturing());
    TestMicrophone *microphone = TestMicrophone::last();
    QCOMPARE(microphone->starts(), 0);
    // A block pushed into a microphone that was never started must reach neither the level signal
    // nor the buffer, and recordStop without a recording must do no harm.
    microphone->feed(block(100, 0.5f));
    recognizer.recordStop();
    QCOMPARE(levels.count(), 0);
    QVERIFY(!recognizer.Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(m_service->requests().isEmpty());
}

// Capture runs from 100 to 400 ms, so the blocks at 50 and 450 ms are outside it. The three inside
// give levels 30, 61 and 0: a silent block is still reported and still recorded.
void TestMicRecognize::micLevelOnlyWhileCapturing()
{
    MicRecognize recognizer;
    QSignalSpy levels(&recognizer, &MicRecognize::micLevel);
    QVERIFY(recognizer.openMicrophone());
    TestMicrophone *microphone = TestMicrophone::last();
    microphone->play(50, block(160, 0.9f)); // before the start
    microphone->play(150, block(160, 0.3f));
    microphone->play(250, {0.1f, -0.61f});
    microphone->play(350, block(160, 0.0f));
    microphone->play(450, block(160, 0.8f)); // after the stop
    m_clock->advance(100);
    QVERIFY(recognizer.recordStart(3, -1));
    m_clock->advance(300);
    recognizer.recordStop();
    // Moves on to 600 ms, past the block planned for 450, which would raise the count if the stop
    // had not taken effect.
    m_clock->advance(200);
    QCOMPARE(levels.count(), 3);
    QCOMPARE(levels.at(0).at(0).toInt(), 30);
    QCOMPARE(levels.at(1).at(0).toInt(), 61);
    QCOMPARE(levels.at(2).at(0).toInt(), 0);
    QCOMPARE(recognizer.samples().size(), 160 + 2 + 160);
}

// A refused call returns false and posts nothing. The final upload gives the service time to see a
// stray request, which would make the count more than one.
void TestMicRecognize::emptyBufferSendsNothing()
{
    MicRecognize fresh;
    QVERIFY(!fresh.Recognize(QStringLiteral("zh-CN"), 1));
    // Started and stopped without a block in between.
    std::unique_ptr<MicRecognize> silent(recorded({}));
    QVERIFY(!silent->Recognize(QStringLiteral("zh-CN"), 1));
    // A later upload is the only request the service sees.
    std::unique_ptr<MicRecognize> spoken(recorded(block(80, 0.5f)));
    QSignalSpy data(spoken.get(), &MicRecognize::data);
    QVERIFY(spoken->Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(data.wait(10000));
    QCOMPARE(m_service->requests().size(), 1);
}

// recordStart empties the buffer, while blocks within one recording are joined in order. The 300
// samples of the first recording must be gone, leaving 120 of -8191 and then 40 of 24575, which is
// 0.75 times 32767 cut toward zero.
void TestMicRecognize::secondRecordingReplacesFirst()
{
    MicRecognize recognizer;
    QSignalSpy data(&recognizer, &MicRecognize::data);
    QVERIFY(recognizer.recordStart(3, -1));
    TestMicrophone::last()->feed(block(300, 0.5f));
    recognizer.recordStop();
    QVERIFY(recognizer.recordStart(3, -1));
    TestMicrophone::last()->feed(block(120, -0.25f));
    TestMicrophone::last()->feed(block(40, 0.75f));
    recognizer.recordStop();
    QVERIFY(recognizer.Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(data.wait(10000));
    QCOMPARE(m_service->requests().size(), 1);
    const SpeechUpload upload = SpeechUpload::read(m_service->requests().constFirst().rawBody);
    QVERIFY2(upload.ok, qPrintable(upload.problem));
    QCOMPARE(upload.samples, QList<qint16>(120, -8191) + QList<qint16>(40, 24575));
}

void TestMicRecognize::uploadOnTheWire()
{
    std::unique_ptr<MicRecognize> recognizer(recorded(block(8000, 0.5f)));
    QSignalSpy data(recognizer.get(), &MicRecognize::data);
    QVERIFY(recognizer->Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(data.wait(10000));
    const QList<RecordedRequest> requests = m_service->requests();
    QCOMPARE(requests.size(), 1);
    const RecordedRequest &sent = requests.constFirst();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.path, QStringLiteral("/soft/recognize.php"));
    QCOMPARE(sent.query.toString(QUrl::FullyEncoded),
             QStringLiteral("xjerr=baidu&client=chromium&lang=zh-CN&maxresults=1"));
    QCOMPARE(sent.contentType, QByteArray("audio/L16; rate=16000"));
    const SpeechUpload upload = SpeechUpload::read(sent.rawBody);
    QVERIFY2(upload.ok, qPrintable(upload.problem));
    // Compared byte for byte with a file built directly from the same samples: 8000 of them make
    // 44 + 16000 = 16044 bytes.
    QCOMPARE(upload.wav, MicRecognize::wavFile(block(8000, 0.5f)));
    QCOMPARE(upload.wav.size(), 16044);
}

void TestMicRecognize::replyHandedOnUntouched()
{
    // The text after the closing brace makes the body invalid as JSON. It must still arrive whole
    // as data, which shows that the recogniser decodes UTF-8 but does not parse the answer.
    const QByteArray body = "{\"result\":[\"\xe5\xba\x8a\xe5\x89\x8d\xe6\x98\x8e\xe6\x9c\x88\xe5\x85\x89\"]} not json";
    m_service->scriptPath(StandInService::speechPath(), StandInReply::raw(body, "text/plain"));
    std::unique_ptr<MicRecognize> recognizer(recorded(block(100, 0.5f)));
    QSignalSpy data(recognizer.get(), &MicRecognize::data);
    QSignalSpy errors(recognizer.get(), &MicRecognize::error);
    QVERIFY(recognizer->Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(data.wait(10000));
    QCOMPARE(data.at(0).at(0).toString(), QString::fromUtf8(body));
    QCOMPARE(errors.count(), 0);
}

void TestMicRecognize::oneUploadAtATime()
{
    m_service->scriptPath(StandInService::speechPath(),
                          StandInReply::raw("{\"result\":[]}", "application/json").delayed(200));
    std::unique_ptr<MicRecognize> recognizer(recorded(block(100, 0.5f)));
    QSignalSpy data(recognizer.get(), &MicRecognize::data);
    QVERIFY(recognizer->Recognize(QStringLiteral("zh-CN"), 1));
    // The first upload is still open, so the second call is refused. The refusal must leave the
    // first alone, and its answer still arrives below.
    QVERIFY(!recognizer->Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(data.wait(10000));
    QCOMPARE(data.count(), 1);
    QCOMPARE(m_service->requests().size(), 1);
}

void TestMicRecognize::failuresEndAsError_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
    QTest::newRow("refused upload") << StandInReply::raw("no", "text/plain").withStatus(400);
    // The answer runs to 4 MiB without a declared length, so it has to be given up while it is
    // being received.
    QTest::newRow("endless answer")
        << StandInReply::streamed("{\"result\":[\"", "x", 4 * 1024 * 1024, false, "application/json");
}

void TestMicRecognize::failuresEndAsError()
{
    QFETCH(StandInReply, reply);
    m_service->scriptPath(StandInService::speechPath(), reply);
    std::unique_ptr<MicRecognize> recognizer(recorded(block(100, 0.5f)));
    QSignalSpy data(recognizer.get(), &MicRecognize::data);
    QSignalSpy errors(recognizer.get(), &MicRecognize::error);
    QVERIFY(recognizer->Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(errors.wait(10000));
    // The signal must carry some text, though its wording is left open.
    QVERIFY(!errors.at(0).at(0).toString().isEmpty());
    QCOMPARE(data.count(), 0);
    // Ended: the same recording may be sent again.
    QVERIFY(recognizer->Recognize(QStringLiteral("zh-CN"), 1));
}

// The limit is set to 3000 ms before the recogniser is made, so the test knows the exact
// millisecond at which the error is due.
void TestMicRecognize::neverAnsweredEndsByTheBound()
{
    m_service->scriptPath(StandInService::speechPath(), StandInReply::neverAnswer());
    Settings settings = Settings::current();
    settings.speechTimeoutMs = 3000;
    Settings::setCurrent(settings);
    std::unique_ptr<MicRecognize> recognizer(recorded(block(100, 0.5f)));
    QSignalSpy data(recognizer.get(), &MicRecognize::data);
    QSignalSpy errors(recognizer.get(), &MicRecognize::error);
    QVERIFY(recognizer->Recognize(QStringLiteral("zh-CN"), 1));
    // The request must be with the service before the clock moves, so that what ends is a wait for
    // an answer and not an unsent upload.
    QTRY_COMPARE(m_service->requests().size(), 1);
    m_clock->advance(2999);
    // At 2999 ms the upload is still waiting. The next millisecond raises the error inside
    // advance(), so no event loop is needed before the count.
    QCOMPARE(errors.count(), 0);
    m_clock->advance(1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(data.count(), 0);
}

void TestMicRecognize::standInAnswers_data()
{
    QTest::addColumn<QList<float>>("samples");
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("sound") << block(1600, 0.3f) << QStringLiteral("床前明月光")
                           << QByteArray("{\"result\":[\"\xe5\xba\x8a\xe5\x89\x8d\xe6\x98\x8e\xe6\x9c\x88\xe5\x85\x89\"]}");
    // These samples are not zero: 0.001 times 32767 is written as 32. The service must treat such
    // faint input as silence and give an empty result despite the text it was set to answer.
    QTest::newRow("silence") << block(1600, 0.001f) << QStringLiteral("床前明月光") << QByteArray("{\"result\":[]}");
    QTest::newRow("nothing to hear") << block(1600, 0.3f) << QString() << QByteArray("{\"result\":[]}");
}

void TestMicRecognize::standInAnswers()
{
    QFETCH(QList<float>, samples);
    QFETCH(QString, spoken);
    QFETCH(QByteArray, answer);
    // Set before the upload, as the service needs the text by the time it answers.
    m_service->setSpokenText(spoken);
    std::unique_ptr<MicRecognize> recognizer(recorded(samples));
    QSignalSpy data(recognizer.get(), &MicRecognize::data);
    QVERIFY(recognizer->Recognize(QStringLiteral("zh-CN"), 1));
    QVERIFY(data.wait(10000));
    QCOMPARE(data.at(0).at(0).toString(), QString::fromUtf8(answer));
}

void TestMicRecognize::standInRejectsBrokenUploads_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("problem");
    const QByteArray wav = MicRecognize::wavFile(block(100, 0.5f));
    QByteArray stereo = wav;
    // Each of the three patched copies changes one header field and leaves the rest as written, so
    // a rejection can be traced to that field.
    qToLittleEndian<quint16>(2, stereo.data() + 22);
    QByteArray fast = wav;
    qToLittleEndian<quint32>(44100, fast.data() + 24);
    QByteArray longer = wav;
    // 100 samples take 200 bytes, so a declared 400 no longer agrees with the data that follows.
    qToLittleEndian<quint32>(400, longer.data() + 40);
    QTest::newRow("empty") << QByteArray() << "not one whole zlib stream";
    QTest::newRow("not compressed") << wav << "not one whole zlib stream";
    // A zlib stream ends in a four-byte checksum. Dropping three bytes leaves the data whole but
    // the stream unfinished.
    QTest::newRow("cut short") << MicRecognize::zlibStream(wav).chopped(3) << "not one whole zlib stream";
    QTest::newRow("trailing bytes") << MicRecognize::zlibStream(wav) + "xx" << "not one whole zlib stream";
    // What remains is 200 bytes of samples, long enough for a header but without its fields.
    QTest::newRow("no header") << MicRecognize::zlibStream(wav.mid(44)) << "not a 44-byte WAV header";
    QTest::newRow("stereo") << MicRecognize::zlibStream(stereo) << "not 16 kHz mono 16-bit";
    QTest::newRow("44.1 kHz") << MicRecognize::zlibStream(fast) << "not 16 kHz mono 16-bit";
    QTest::newRow("length wrong") << MicRecognize::zlibStream(longer) << "lengths do not match the data";
    // 61 seconds at 16000 samples each is 976000 samples. They are all zero, so the stream stays
    // small although the recording is too long.
    QTest::newRow("over a minute")
        << MicRecognize::zlibStream(MicRecognize::wavFile(block(61 * 16000, 0.0f))) << "recording too long";
}

void TestMicRecognize::standInRejectsBrokenUploads()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, problem);
    // The reader is tried directly first, then through the service, which must give the same
    // reason in its answer.
    QCOMPARE(SpeechUpload::read(body).problem, problem);
    m_service->setSpokenText(QStringLiteral("白日依山尽"));
    // Zero is no HTTP status, so a post that timed out fails the comparison with 400.
    int status = 0;
    const QByteArray answer = postRaw(body, &status);
    QCOMPARE(status, 400);
    QCOMPARE(QString::fromUtf8(answer), QStringLiteral("broken upload: ") + problem);
    QCOMPARE(m_service->requests().size(), 1);
    // A refused upload is still recorded, with its body exactly as it was sent.
    QCOMPARE(m_service->requests().constFirst().rawBody, body);
}

QUELVA_TEST_MAIN(TestMicRecognize)
#include "tst_micrecognize.moc"
