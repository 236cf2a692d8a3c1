#include "Platform/Clock.h"
#include "Platform/DevicePlugin.h"
#include "Platform/MultimediaBackend.h"
#include "Platform/GeneratedSound.h"
#include "Platform/Microphone.h"
#include "Public/Ass/Ass_MicRecord.h"
#include "Public/mediaLib/BinUpload.h"
#include "Public/mediaLib/MicRecognize.h"
#include "common/Settings.h"
#include "standin/StandInService.h"
#include "standin/VoiceUpload.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// WAV header fields are little-endian, so the bytes are converted instead of cast, which gives the
// same number on any machine. Nothing checks the length: four bytes must follow at.
quint32 le32At(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// The samples start after the 44-byte header and take two bytes each with one channel, so sample 1
// is at byte 46.
qint16 sampleAt(const QByteArray &wav, int index)
{
    return qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * index);
}

// A ramp, so every sample differs from its neighbours.
QList<float> ramp(int count)
{
    QList<float> samples;
    samples.reserve(count);
    // Climbs from -0.5 to 0.499 in steps of 0.001 and starts over every 1000 samples. A block that
    // is lost, repeated or out of place therefore shows up when the playback is compared.
    for (int i = 0; i < count; ++i)
        samples.append(float(i % 1000) / 1000.0f - 0.5f);
    return samples;
}

} // namespace

// QtTest calls initTestCase once, and init and cleanup around each test and each row of a table,
// so a row never sees the requests or devices of the one before it.
class TestAssMicRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void wavOfOneSecond();
    void samplesClampedAndCut_data();
    void samplesClampedAndCut();
    void uploadAddress_data();
    void uploadAddress();

    void recordsWhatTheMicrophoneGives();
    void secondStartLeavesTheCaptureAlone();
    void noUsableMicrophone_data();
    void noUsableMicrophone();
    void pastTheTimeOutEachBlockCompletes();

    void playsStereoBlocksToTheEnd();
    void playStartDuringPlaybackRestarts();
    void playStopEndsSilently();
    void emptyBufferCallsBackAtOnce();
    void withoutOutputPlayingEndsAtOnce();

    void uploadOnTheWire();
    void emptyBufferSendsNothing();
    void failedUploadIsReported_data();
    void failedUploadIsReported();
    void unansweredUploadFailsWithinTheTimeOut();
    void uploadOutlivesItsRecorder();

    void standInRefusesBrokenNotes_data();
    void standInRefusesBrokenNotes();

private:
    // A recorder holding `samples`, recorded through a test microphone.
    Ass_MicRecord *recorded(const QList<float> &samples);

    // Set once in initTestCase and used by all tests, so they count on the time that passes
    // between two steps and not on what the clock reads.
    TestClock *m_clock = nullptr;
    // New for each test, which is why the tests can compare the number of requests and notes with
    // fixed values.
    std::unique_ptr<StandInService> m_service;
    // The settings as they stood after the devices were set up; init puts them back so that a
    // change made in one test does not reach the next.
    Settings m_settings;
};

void TestAssMicRecord::initTestCase()
{
    using TestSupport::Device;
    m_clock = TestSupport::setUpDevices(Device::Settings | Device::Clock).clock;
    m_settings = Settings::current();
}

void TestAssMicRecord::init()
{
    // Comes first so that it cannot undo anything the calls after it set.
    Settings::setCurrent(m_settings);
    TestMicrophone::install();
    TestGeneratedChannel::install();
    m_service = TestSupport::startService(10000);
    // When a check in init fails, QtTest does not run the test itself, so the tests use m_service
    // without asking whether it is there.
    QVERIFY(m_service);
}

void TestAssMicRecord::cleanup()
{
    // The service has to be there until the last exchange has ended, so this wait comes before the
    // reset. The pending deletes are flushed last, so that none of them runs in the middle of the
    // next test.
    QVERIFY(TestSupport::endExchanges(10000));
    m_service.reset();
    Microphone::setFactory({});
    GeneratedSound::setFactory({});
    TestSupport::flushDeletes();
}

Ass_MicRecord *TestAssMicRecord::recorded(const QList<float> &samples)
{
    auto *recorder = new Ass_MicRecord(this);
    // QVERIFY cannot be used here, since it returns without a value. If the start fails, the
    // caller gets a recorder with an empty buffer and its own checks fail.
    if (!recorder->recordStart(2, 10000))
        return recorder;
    TestMicrophone::last()->feed(samples);
    // Has to come before the stop, which fixes the length: this is the 1500 that playStart returns
    // in playsStereoBlocksToTheEnd.
    m_clock->advance(1500);
    recorder->recordStop();
    return recorder;
}

void TestAssMicRecord::wavOfOneSecond()
{
    const QByteArray wav = MicRecognize::wavFile(QList<float>(44100, 0.25f), Ass_MicRecord::SampleRate);
    // 44100 samples of two bytes are 88200, plus the 44 bytes of the header.
    QCOMPARE(wav.size(), 88244);
    // The RIFF size leaves out its own field and the four bytes before it: 88244 - 8.
    QCOMPARE(le32At(wav, 4), 88236u);
    QCOMPARE(le32At(wav, 24), 44100u); // samples per second
    QCOMPARE(le32At(wav, 28), 88200u); // bytes per second
    QCOMPARE(le32At(wav, 40), 88200u); // data length

    // What goes on the wire is that file as a plain zlib stream, no length
    // in front: the stand-in's reader inflates it back.
    const SpeechUpload back = SpeechUpload::read(Ass_MicRecord::uploadBody(QList<float>(44100, 0.25f)),
                                                 VoiceUpload::SampleRate, VoiceUpload::MaxWavBytes);
    QVERIFY2(back.ok, qPrintable(back.problem));
    QCOMPARE(back.wav, wav);
}

void TestAssMicRecord::samplesClampedAndCut_data()
{
    QTest::addColumn<float>("sample");
    QTest::addColumn<int>("written");
    QTest::newRow("above full scale") << 1.5f << 32767;
    // The scale is the same on both sides, so the lowest value is -32767 and not the -32768 that
    // 16 bits could hold.
    QTest::newRow("below full scale") << -1.5f << -32767;
    QTest::newRow("full scale") << 1.0f << 32767;
    // 0.5 × 32767 is 16383.5; rounding would give 16384.
    QTest::newRow("cut toward zero, positive") << 0.5f << 16383;
    QTest::newRow("cut toward zero, negative") << -0.5f << -16383;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 32767;
    // Needs a case of its own, because C++ does not define the conversion of NaN to an integer.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestAssMicRecord::samplesClampedAndCut()
{
    QFETCH(float, sample);
    QFETCH(int, written);
    // The zeros on both sides show that the odd value fills its own two bytes and does not spill
    // into its neighbours.
    const QByteArray wav = MicRecognize::wavFile({0.0f, sample, 0.0f}, Ass_MicRecord::SampleRate);
    QCOMPARE(int(sampleAt(wav, 1)), written);
    QCOMPARE(int(sampleAt(wav, 0)), 0);
    QCOMPARE(int(sampleAt(wav, 2)), 0);
}

void TestAssMicRecord::uploadAddress_data()
{
    QTest::addColumn<qint64>("imgId");
    QTest::addColumn<qint64>("userId");
    QTest::addColumn<QString>("query");
    // "1" is "MQ==", "12" "MTI=", "123" "MTIz": each padding length.
    QTest::newRow("two closing signs") << qint64(1) << qint64(12) << u"?uid=MTI=&wma2mp3=MQ==&imgid=MQ=="_s;
    QTest::newRow("none") << qint64(456) << qint64(123) << u"?uid=MTIz&wma2mp3=MQ==&imgid=NDU2"_s;
    // Both ids are past what a signed 32-bit number holds (at most 2147483647), so a narrower type
    // anywhere on the way would change the address.
    QTest::newRow("large ids") << qint64(2147483648) << qint64(9876543210)
                               << u"?uid=OTg3NjU0MzIxMA==&wma2mp3=MQ==&imgid=MjE0NzQ4MzY0OA=="_s;
    QTest::newRow("zero") << qint64(0) << qint64(0) << u"?uid=MA==&wma2mp3=MQ==&imgid=MA=="_s;
}

void TestAssMicRecord::uploadAddress()
{
    QFETCH(qint64, imgId);
    QFETCH(qint64, userId);
    QFETCH(QString, query);
    // The picture id is passed before the user id, but the address has the user first. Both have
    // the same type, so swapping them would compile; rows with two different ids catch it.
    QCOMPARE(Ass_MicRecord::uploadAddress(u"http://host/up.php"_s, imgId, userId), u"http://host/up.php"_s + query);
}

void TestAssMicRecord::recordsWhatTheMicrophoneGives()
{
    auto *recorder = new Ass_MicRecord(this);
    QCOMPARE(recorder->captureLength(), 0);
    QVERIFY(recorder->recordStart(2, 10000));
    TestMicrophone *microphone = TestMicrophone::last();
    QVERIFY(microphone);
    QVERIFY(microphone->isListening());
    QCOMPARE(microphone->gain(), Ass_MicRecord::Gain);
    QCOMPARE(microphone->silenceLevel(), 0);

    microphone->feed({0.1f, 0.2f});
    // Three samples last far less than a millisecond at this rate, so the 700 expected below can
    // only come from the clock and not from the number of samples.
    m_clock->advance(700);
    microphone->feed({0.3f});
    QVERIFY(recorder->isCapturing());
    QVERIFY(recorder->recordStop());
    QVERIFY(!recorder->isCapturing());
    QCOMPARE(recorder->samples(), QList<float>({0.1f, 0.2f, 0.3f}));
    QCOMPARE(recorder->captureLength(), 700);
    // Fixed at the stop, however long after it is asked.
    m_clock->advance(300);
    QCOMPARE(recorder->captureLength(), 700);

    // Released at the stop: nothing more is captured.
    QVERIFY(!microphone->isListening());
    // The microphone is removed by a deferred delete, so the guarded pointer to it turns null only
    // once those deletes have run.
    TestSupport::flushDeletes();
    QVERIFY(TestMicrophone::made().constFirst().isNull());

    // A new start empties the buffer and takes the microphone again.
    QVERIFY(recorder->recordStart(2, 10000));
    QCOMPARE(recorder->captureLength(), 0 + 0); // asked at once: no time has passed
    QVERIFY(recorder->samples().isEmpty());
    QCOMPARE(TestMicrophone::made().size(), 2);
}

void TestAssMicRecord::secondStartLeavesTheCaptureAlone()
{
    auto *recorder = new Ass_MicRecord(this);
    QVERIFY(recorder->recordStart(2, 10000));
    TestMicrophone::last()->feed({0.5f});
    // A start during a recording is refused and changes nothing: no second microphone is made and
    // the buffer keeps its 0.5.
    QVERIFY(!recorder->recordStart(2, 10000));
    QCOMPARE(TestMicrophone::made().size(), 1);
    // Fed after the refusal to show that the first microphone is still connected and its samples
    // still go to the end of the same buffer.
    TestMicrophone::last()->feed({0.25f});
    QVERIFY(recorder->isCapturing());
    QCOMPARE(recorder->samples(), QList<float>({0.5f, 0.25f}));
    recorder->recordStop();
}

void TestAssMicRecord::noUsableMicrophone_data()
{
    QTest::addColumn<Microphone::State>("state");
    QTest::newRow("none") << Microphone::State::None;
    QTest::newRow("muted") << Microphone::State::Muted;
}

void TestAssMicRecord::noUsableMicrophone()
{
    QFETCH(Microphone::State, state);
    // Replaces the working microphone that init installed.
    TestMicrophone::install(state);
    auto *recorder = new Ass_MicRecord(this);
    QVERIFY(!recorder->recordStart(2, 10000));
    QVERIFY(!recorder->isCapturing());
    // Nothing held, so a later start may try again.
    TestSupport::flushDeletes();
    QVERIFY(TestMicrophone::made().constFirst().isNull());
    // Stopping when nothing runs also counts as success, so a caller need not remember whether its
    // start worked.
    QVERIFY(recorder->recordStop());

    int calls = 0;
    // With nothing recorded the callback is called before playStart returns, so whoever waits for
    // the end of playback is not left waiting.
    recorder->playStart([&calls] { ++calls; });
    QCOMPARE(calls, 1);
    QVERIFY(TestGeneratedChannel::played().isEmpty());
}

void TestAssMicRecord::pastTheTimeOutEachBlockCompletes()
{
    auto *recorder = new Ass_MicRecord(this);
    QSignalSpy completed(recorder, &Ass_MicRecord::complete);
    // The time-out is given in seconds: 3 here is the 3000 ms the clock moves next.
    QVERIFY(recorder->recordStart(2, 3));
    TestMicrophone *microphone = TestMicrophone::last();
    m_clock->advance(3000);
    microphone->feed({0.1f});
    // Exactly 3000 ms is still within the time-out; it takes one more millisecond, 3001, for a
    // block to report completion.
    QCOMPARE(completed.size(), 0);
    m_clock->advance(1);
    microphone->feed({0.2f});
    QCOMPARE(completed.size(), 1);
    m_clock->advance(500);
    microphone->feed({0.3f});
    // Reported again for the next block, not once per recording, so a receiver of complete has to
    // cope with repeats until it stops the recorder.
    QCOMPARE(completed.size(), 2);
    // The recording goes on, and its length was fixed when the time-out passed.
    QVERIFY(recorder->isCapturing());
    QCOMPARE(recorder->samples().size(), 3);
    recorder->recordStop();
    // Not 3501: the 500 ms after the time-out had passed no longer count, even though the stop
    // comes later.
    QCOMPARE(recorder->captureLength(), 3001);
}

void TestAssMicRecord::playsStereoBlocksToTheEnd()
{
    const QList<float> samples = ramp(20000);
    Ass_MicRecord *recorder = recorded(samples);
    QSignalSpy completed(recorder, &Ass_MicRecord::complete);
    int calls = 0;
    // Returns the length of the recording in milliseconds, taken from the clock in recorded and
    // not from the 20000 samples.
    QCOMPARE(recorder->playStart([&calls] { ++calls; }), 1500);
    TestGeneratedChannel *channel = TestGeneratedChannel::playing();
    QVERIFY(channel);
    QVERIFY(recorder->isPlaying());

    QList<float> heard;
    int blocks = 0;
    while (channel->isPlaying()) {
        const QList<float> block = channel->pull();
        // Left and right alternate in a block, so PlayBlock samples of the mono recording make
        // twice as many values. The last block may be shorter.
        QVERIFY(block.size() <= 2 * Ass_MicRecord::PlayBlock);
        QCOMPARE(block.size() % 2, 0);
        for (qsizetype i = 0; i < block.size(); i += 2) {
            QCOMPARE(block.at(i), block.at(i + 1));
            heard.append(block.at(i));
        }
        // Ends the test if the channel never runs dry; without it a playback that does not stop
        // would loop forever.
        QVERIFY(++blocks < 10);
    }
    // Exact equality over the whole recording shows that no sample is missing or doubled where two
    // blocks meet, and that no padding follows the last one.
    QCOMPARE(heard, samples);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(calls, 1);
    QVERIFY(!recorder->isPlaying());
}

void TestAssMicRecord::playStartDuringPlaybackRestarts()
{
    const QList<float> samples = ramp(10000);
    Ass_MicRecord *recorder = recorded(samples);
    QSignalSpy completed(recorder, &Ass_MicRecord::complete);
    int first = 0;
    int second = 0;
    recorder->playStart([&first] { ++first; });
    TestGeneratedChannel *running = TestGeneratedChannel::playing();
    QVERIFY(running);
    // Moves the playback past its first block, so that starting over can be told apart from
    // carrying on.
    QCOMPARE(running->pull().size(), 2 * Ass_MicRecord::PlayBlock);

    recorder->playStart([&second] { ++second; });
    QVERIFY(!running->isPlaying());
    TestGeneratedChannel *restarted = TestGeneratedChannel::playing();
    QVERIFY(restarted && restarted != running);
    // From the first sample again.
    const QList<float> block = restarted->pull();
    QCOMPARE(block.mid(0, 4), QList<float>({samples.at(0), samples.at(0), samples.at(1), samples.at(1)}));
    while (restarted->isPlaying())
        restarted->pull();
    // The restart drops the first callback for good; only the second caller hears of the end, and
    // complete is sent once.
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
    QCOMPARE(completed.size(), 1);
}

void TestAssMicRecord::playStopEndsSilently()
{
    Ass_MicRecord *recorder = recorded(ramp(10000));
    QSignalSpy completed(recorder, &Ass_MicRecord::complete);
    int calls = 0;
    recorder->playStart([&calls] { ++calls; });
    TestGeneratedChannel *channel = TestGeneratedChannel::playing();
    QVERIFY(channel);
    QVERIFY(recorder->playStop());
    QVERIFY(!channel->isPlaying());
    QVERIFY(!recorder->isPlaying());
    // Gives a completion that might have been queued by the stop a chance to arrive before the
    // counts are checked.
    QCoreApplication::processEvents();
    QCOMPARE(completed.size(), 0);
    QCOMPARE(calls, 0);
}

void TestAssMicRecord::emptyBufferCallsBackAtOnce()
{
    auto *recorder = new Ass_MicRecord(this);
    QSignalSpy completed(recorder, &Ass_MicRecord::complete);
    int calls = 0;
    QCOMPARE(recorder->playStart([&calls] { ++calls; }), 0);
    QCOMPARE(calls, 1);
    // Only the callback reports an empty buffer. The complete signal stays silent, so code that
    // listens to the signal alone does not hear of it.
    QCOMPARE(completed.size(), 0);
    QVERIFY(TestGeneratedChannel::played().isEmpty());
}

void TestAssMicRecord::withoutOutputPlayingEndsAtOnce()
{
    MultimediaBackend *backend = DevicePlugin::get<MultimediaBackend>(u"quelva_multimedia"_s);
    QVERIFY(backend);
    // The case needs a system without sound output; where one exists the sound would really play,
    // so the test is skipped.
    if (backend->hasAudioOutput())
        QSKIP("this system has an audio output");
    // Takes away the test channel that init installed, so that play makes the real
    // QtGeneratedChannel.
    GeneratedSound::setFactory({});
    // The source hands out a full block each time and never runs dry, so only the missing output
    // can end the playback.
    auto *channel = qobject_cast<QtGeneratedChannel *>(GeneratedSound::play([] { return QList<float>(4096, 0.5f); }, this));
    QVERIFY(channel);
    QSignalSpy ended(channel, &SoundChannel::soundComplete);
    // Ended from the event loop, before the sound of the first block could
    // have been asked for, let alone played.
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(channel->framesGiven(), 0);
    QVERIFY(!channel->failure().isEmpty());
    delete channel;
}

void TestAssMicRecord::uploadOnTheWire()
{
    // Two of the values lie beyond full scale, so clamping is checked over the whole way to the
    // service and not only in the WAV writer.
    const QList<float> samples = {0.0f, 0.5f, -1.5f, 1.5f, -0.25f};
    Ass_MicRecord *recorder = recorded(samples);
    QSignalSpy uploaded(recorder, &Ass_MicRecord::uploadComplete);
    QVERIFY(recorder->recordUpload(4567, 123));
    // Sent only after its delay.
    QCoreApplication::processEvents();
    QVERIFY(m_service->requests().isEmpty());
    // The delay runs on the test clock, so the request goes out because of this step and not
    // because real time has passed.
    m_clock->advance(Ass_MicRecord::UploadDelayMs);
    QVERIFY(uploaded.wait(10000));
    QCOMPARE(uploaded.constFirst().constFirst().toBool(), true);

    QCOMPARE(m_service->requests().size(), 1);
    const RecordedRequest sent = m_service->requests().constFirst();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.path, StandInService::voicePath());
    // Compared in raw form: the closing signs of the Base64 ids go out as plain = and are not
    // percent-encoded.
    QCOMPARE(sent.rawQuery, QByteArray("uid=MTIz&wma2mp3=MQ==&imgid=NDU2Nw=="));
    QCOMPARE(sent.contentType, QByteArray("multipart/octet-stream"));
    // Byte for byte the same as uploadBody gives, so nothing on the way adds to the compressed
    // stream or changes it.
    QCOMPARE(sent.rawBody, Ass_MicRecord::uploadBody(samples));

    QCOMPARE(m_service->voiceNotes().size(), 1);
    const VoiceUpload note = m_service->voiceNotes().constFirst();
    QCOMPARE(note.userId, 123);
    QCOMPARE(note.imgId, 4567);
    // The service's own reading of the samples: -0.25 × 32767 is -8191.75 and is cut to -8191.
    QCOMPARE(note.recording.samples, QList<qint16>({0, 16383, -32767, 32767, -8191}));
}

void TestAssMicRecord::emptyBufferSendsNothing()
{
    auto *empty = new Ass_MicRecord(this);
    QSignalSpy emptyReports(empty, &Ass_MicRecord::uploadComplete);
    // True although nothing will be sent, so the return value does not tell a caller that a note
    // is on its way.
    QVERIFY(empty->recordUpload(1, 2));
    // A recording made after a start with nothing captured is empty too.
    auto *silent = recorded({});
    QVERIFY(silent->recordUpload(3, 4));

    // One that holds samples, sent after both, shows that the wire stayed
    // quiet for the others.
    Ass_MicRecord *full = recorded({0.5f});
    QSignalSpy fullReports(full, &Ass_MicRecord::uploadComplete);
    QVERIFY(full->recordUpload(5, 6));
    // One step covers the delay of all three uploads, so an empty one that was wrongly queued
    // would go out here as well.
    m_clock->advance(Ass_MicRecord::UploadDelayMs);
    QVERIFY(fullReports.wait(10000));
    QCOMPARE(m_service->requests().size(), 1);
    // Picture 5 belongs to the full recorder, so the single request did not come from one of the
    // empty ones.
    QCOMPARE(m_service->voiceNotes().constFirst().imgId, 5);
    QCOMPARE(emptyReports.size(), 0);
}

void TestAssMicRecord::failedUploadIsReported_data()
{
    QTest::addColumn<StandInReply>("reply");
    QTest::newRow("refused") << StandInReply::refused(u"no such picture"_s);
    QTest::newRow("unreadable") << StandInReply::garbage();
    QTest::newRow("plain text") << StandInReply::raw("ok", "text/plain");
    // The body says success, so only the status can make this one fail.
    QTest::newRow("server error") << StandInReply::success().withStatus(500);
    QTest::newRow("connection dropped") << StandInReply::dropConnection();
    QTest::newRow("signed in elsewhere") << StandInReply::signedInElsewhere();
}

void TestAssMicRecord::failedUploadIsReported()
{
    QFETCH(StandInReply, reply);
    m_service->scriptPath(StandInService::voicePath(), reply);
    Ass_MicRecord *recorder = recorded({0.5f, 0.25f});
    QSignalSpy uploaded(recorder, &Ass_MicRecord::uploadComplete);
    recorder->recordUpload(7, 8);
    m_clock->advance(Ass_MicRecord::UploadDelayMs);
    QVERIFY(uploaded.wait(10000));
    // Exactly one report for each upload, whichever way it fails; a second one would make a
    // listener handle the same note twice.
    QCOMPARE(uploaded.size(), 1);
    QCOMPARE(uploaded.constFirst().constFirst().toBool(), false);
}

void TestAssMicRecord::unansweredUploadFailsWithinTheTimeOut()
{
    m_service->scriptPath(StandInService::voicePath(), StandInReply::neverAnswer());
    Ass_MicRecord *recorder = recorded({0.5f});
    QSignalSpy uploaded(recorder, &Ass_MicRecord::uploadComplete);
    recorder->recordUpload(7, 8);
    m_clock->advance(Ass_MicRecord::UploadDelayMs);
    // The clock must stand still until the request has reached the service, so that the time-out
    // below ends an exchange that is really waiting for its answer.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 1, 10000);
    QCOMPARE(uploaded.size(), 0);
    // Moves the test clock by the whole request time-out at once; the report then only needs the
    // event loop to turn, not real waiting.
    m_clock->advance(quint32(Settings::current().requestTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), 1, 10000);
    QCOMPARE(uploaded.constFirst().constFirst().toBool(), false);
}

void TestAssMicRecord::uploadOutlivesItsRecorder()
{
    // The screen moves on to its next question, and drops the recorder,
    // while the note is still on its way.
    m_service->scriptPath(StandInService::voicePath(), StandInReply::success().delayed(200));
    Ass_MicRecord *recorder = recorded({0.5f, -0.5f});
    recorder->recordUpload(9, 10);
    m_clock->advance(Ass_MicRecord::UploadDelayMs);
    // The recorder may go only once the request has arrived; deleted earlier, the test would show
    // something about the delay before sending, not about a note already under way.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 1, 10000);
    delete recorder;
    // Waits for the delayed reply with the recorder already gone, so an exchange that still
    // reached back into it would do so here.
    QVERIFY(TestSupport::endExchanges(10000));
    QCOMPARE(m_service->requests().size(), 1);
    // The scripted reply answered it; the exchange ended with an answer.
    QCOMPARE(m_service->requests().constFirst().rawBody, Ass_MicRecord::uploadBody({0.5f, -0.5f}));
}

void TestAssMicRecord::standInRefusesBrokenNotes_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("problem");
    // User 123 and picture 456, the same ids as in the table of uploadAddress. Each broken row
    // changes one thing in the query or the body, so the problem named can only come from that.
    const QByteArray good = "uid=MTIz&wma2mp3=MQ==&imgid=NDU2";
    const QByteArray wav = MicRecognize::wavFile({0.5f, 0.25f}, 44100);
    QTest::newRow("good") << good << MicRecognize::zlibStream(wav) << QString();
    QTest::newRow("not compressed") << good << wav << u"not one whole zlib stream"_s;
    // qCompress puts the uncompressed length in four bytes before the zlib stream, which is the
    // form the service must not accept.
    QByteArray prefixed = qCompress(wav);
    QTest::newRow("length in front") << good << prefixed << u"not one whole zlib stream"_s;
    // A proper WAV file in a proper stream; only its sample rate is off.
    QTest::newRow("16 kHz") << good << MicRecognize::zlibStream(MicRecognize::wavFile({0.5f}, 16000))
                            << u"not 44.1 kHz mono 16-bit"_s;
    QTest::newRow("no user") << QByteArray("wma2mp3=MQ==&imgid=NDU2") << MicRecognize::zlibStream(wav)
                             << u"no user id"_s;
    QTest::newRow("user not Base64 of digits") << QByteArray("uid=YWJj&wma2mp3=MQ==&imgid=NDU2")
                                               << MicRecognize::zlibStream(wav) << u"no user id"_s;
    QTest::newRow("plain picture id") << QByteArray("uid=MTIz&wma2mp3=MQ==&imgid=456") << MicRecognize::zlibStream(wav)
                                      << u"no picture id"_s;
    QTest::newRow("wma2mp3 missing") << QByteArray("uid=MTIz&imgid=NDU2") << MicRecognize::zlibStream(wav)
                                     << u"wma2mp3 is not MQ=="_s;
    // Zeros inflate a thousandfold: far past the cap from a small body.
    QTest::newRow("zip bomb") << good << MicRecognize::zlibStream(QByteArray(VoiceUpload::MaxWavBytes + 1, '\0'))
                              << u"recording too long"_s;
}

void TestAssMicRecord::standInRefusesBrokenNotes()
{
    QFETCH(QByteArray, query);
    QFETCH(QByteArray, body);
    QFETCH(QString, problem);
    // Read directly first, because the refusal over the wire does not show which problem was
    // found.
    const VoiceUpload read = VoiceUpload::read(query, body);
    QCOMPARE(read.problem, problem);
    QCOMPARE(read.ok, problem.isEmpty());

    // Over the wire a broken note is a refusal, and is not kept.
    bool ok = true;
    // In the broken rows ok starts out as true, so only the callback can turn it false. In the
    // good row it is the note kept by the service, counted at the end, that shows the upload
    // arrived.
    BinUpload::uploadData(this, m_service->baseUrl() + StandInService::voicePath() + u'?' + QString::fromLatin1(query),
                          body, [&ok](bool taken) { ok = taken; });
    QTRY_COMPARE_WITH_TIMEOUT(m_service->requests().size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ok, problem.isEmpty(), 10000);
    // The callback writes to the local ok, so the exchange has to end before this function
    // returns. It also makes sure that the service has dealt with the note before the notes are
    // counted.
    QVERIFY(TestSupport::endExchanges(10000));
    QCOMPARE(m_service->voiceNotes().size(), problem.isEmpty() ? 1 : 0);
}

QUELVA_TEST_MAIN(TestAssMicRecord)
#include "tst_ass_micrecord.moc"
