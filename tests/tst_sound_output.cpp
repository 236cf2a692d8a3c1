#include "Platform/GeneratedSound.h"
#include "Platform/Sound.h"
#include "Public/Net/Net_Loader_Sound.h"
#include "standin/StandInService.h"
#include "support/TestDevices.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// Real playing through Qt Multimedia. Run by scripts/with-pulse.sh, which
// gives the test a private sound server with a null sink to play into.
class TestSoundOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::setUpDevices(TestSupport::Device::Settings); }

    void loadedRecordingPlaysToItsEnd_data();
    void loadedRecordingPlaysToItsEnd();
    void replayedRecordingPlaysToItsEnd();
    void undecodableSoundEnds();
    void generatedSoundPlaysToItsEnd();
};

void TestSoundOutput::loadedRecordingPlaysToItsEnd_data()
{
    QTest::addColumn<bool>("spokenByStandIn");
    QTest::addColumn<QString>("path");
    // The built-in linking sound, made by espeak-ng and lame, served as a
    // recording of the content host.
    QTest::newRow("built-in sound served") << false << u"/lib/wkword/wk的.mp3"_s;
    // A demo word's recording, spoken by the stand-in on its first request.
    QTest::newRow("demo word spoken by the stand-in") << true << u"/lib/wkword/wk哪里.mp3"_s;
}

void TestSoundOutput::loadedRecordingPlaysToItsEnd()
{
    QFETCH(bool, spokenByStandIn);
    QFETCH(QString, path);
    if (qEnvironmentVariableIsEmpty("QUELVA_PULSE_SINK"))
        QSKIP("no private sound server: pulseaudio and pactl are needed, and scripts/with-pulse.sh");
    const Sound built = Sound::fromLibrary(u"ll_Sound_De"_s);
    QVERIFY(!built.isNull());
    StandInService service;
    QVERIFY(service.listen());
    if (spokenByStandIn)
        QVERIFY(service.loadDemo());
    else
        service.scriptPath(path, StandInReply::raw(built.bytes(), "audio/mpeg"));
    bool loaded = false;
    bool failed = false;
    Net_Loader_Sound loader(service.baseUrl() + path, [&loaded] { loaded = true; }, [&failed] { failed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(loaded || failed, 20000);
    QVERIFY(loaded);
    if (spokenByStandIn)
        QVERIFY(loader.sound_Loader.bytes().size() > 100);
    else
        QCOMPARE(loader.sound_Loader.bytes(), built.bytes());

    auto *channel = qobject_cast<QtSoundChannel *>(loader.sound_Loader.play(this));
    QVERIFY(channel);
    QVERIFY(channel->isPlaying());
    QSignalSpy ended(channel, &SoundChannel::soundComplete);
    QVERIFY(ended.wait(30000));
    QCOMPARE(channel->failure(), QString());
    QCOMPARE(ended.size(), 1);
    QVERIFY(!channel->isPlaying());
    delete channel;
}

void TestSoundOutput::replayedRecordingPlaysToItsEnd()
{
    if (qEnvironmentVariableIsEmpty("QUELVA_PULSE_SINK"))
        QSKIP("no private sound server: pulseaudio and pactl are needed, and scripts/with-pulse.sh");
    const Sound sound = Sound::fromLibrary(u"ll_Sound_De"_s);
    QVERIFY(!sound.isNull());
    // Once a recording has played it is decoded; later playings give the
    // sink the samples kept from it and must end just the same.
    for (int round = 0; round < 3; ++round) {
        auto *channel = qobject_cast<QtSoundChannel *>(sound.play(this));
        QVERIFY(channel);
        QSignalSpy ended(channel, &SoundChannel::soundComplete);
        QVERIFY2(ended.wait(30000), qPrintable(u"playing %1"_s.arg(round + 1)));
        QCOMPARE(channel->failure(), QString());
        QCOMPARE(ended.size(), 1);
        delete channel;
    }
    // A replay stopped at once says nothing, then or later.
    auto *stopped = qobject_cast<QtSoundChannel *>(Sound(sound.bytes()).play(this));
    QVERIFY(stopped);
    QSignalSpy ended(stopped, &SoundChannel::soundComplete);
    stopped->stop();
    QVERIFY(!ended.wait(2000));
    delete stopped;
}

void TestSoundOutput::undecodableSoundEnds()
{
    // With a sound server it fails to decode; without one there is no
    // output to play into. Either way the listener hears the end.
    auto *channel = qobject_cast<QtSoundChannel *>(Sound("ID3 but nothing of a sound follows").play(this));
    QVERIFY(channel);
    QSignalSpy ended(channel, &SoundChannel::soundComplete);
    QVERIFY(ended.wait(30000));
    QCOMPARE(ended.size(), 1);
    QVERIFY(!channel->failure().isEmpty());
    delete channel;
}

void TestSoundOutput::generatedSoundPlaysToItsEnd()
{
    if (qEnvironmentVariableIsEmpty("QUELVA_PULSE_SINK"))
        QSKIP("no private sound server: pulseaudio and pactl are needed, and scripts/with-pulse.sh");
    // A fifth of a second of a quiet tone, asked for block by block; the
    // sink must take every frame before the end is reported.
    constexpr int Frames = GeneratedSound::SampleRate / 5;
    int given = 0;
    int asks = 0;
    auto *channel = qobject_cast<QtGeneratedChannel *>(GeneratedSound::play(
        [&given, &asks] {
            ++asks;
            const int frames = std::min(GeneratedSound::MaxFrames, Frames - given);
            given += frames;
            QList<float> block;
            for (int i = 0; i < frames; ++i)
                block << 0.1f << -0.1f;
            return block;
        },
        this));
    QVERIFY(channel);
    QSignalSpy ended(channel, &SoundChannel::soundComplete);
    QVERIFY(ended.wait(30000));
    QCOMPARE(channel->failure(), QString());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(channel->framesGiven(), qint64(Frames));
    // Asked once more after the last whole block: the short one ended it.
    QCOMPARE(asks, Frames / GeneratedSound::MaxFrames + 1);
    delete channel;
}

QUELVA_TEST_MAIN(TestSoundOutput)
#include "tst_sound_output.moc"
