/*
 * Loads MP3 files into memory and plays each through a channel that ends once. Sound::play() uses
 * the installed factory, else a QtSoundChannel, which plays through the multimedia plugin under a
 * timer that ends it if the player stays silent. Failures reach complete() through the event loop,
 * so a listener connected after play() returns still gets soundComplete(); stop() ends a channel
 * without that signal.
 */
#include "Platform/Sound.h"

#include "Platform/Clock.h"
#include "Platform/DevicePlugin.h"
#include "Platform/GlobalVolume.h"
#include "Platform/MultimediaBackend.h"
#include "common/Settings.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <utility>

namespace {

SoundChannel::Factory &factory()
{
    static SoundChannel::Factory made;
    return made;
}

MultimediaBackend *backend()
{
    return DevicePlugin::get<MultimediaBackend>(QStringLiteral("quelva_multimedia"));
}

} // namespace

Sound Sound::fromLibrary(const QString &name)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1String("/sounds/") + name + QLatin1String(".mp3");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quelva: sound %s not read: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return Sound();
    }
    const qint64 cap = Settings::current().soundMaxBytes;
    // One byte past the cap tells a full file from one too large: with a cap of 1000, 1000 bytes
    // pass, while reading 1001 means refusal.
    const QByteArray bytes = file.read(cap + 1);
    if (bytes.size() > cap || bytes.isEmpty()) {
        std::fprintf(stderr, "quelva: sound %s is empty or larger than %lld bytes\n", qPrintable(path),
                     static_cast<long long>(cap));
        return Sound();
    }
    return Sound(bytes);
}

SoundChannel *Sound::play(QObject *parent) const
{
    return SoundChannel::make(*this, parent);
}

void SoundChannel::setFactory(Factory make)
{
    factory() = std::move(make);
}

SoundChannel *SoundChannel::make(const Sound &sound, QObject *parent)
{
    if (const Factory &make = factory())
        return make(sound, parent);
    return new QtSoundChannel(sound, parent);
}

void SoundChannel::stop()
{
    // The flag is cleared before halt(), so whichever of stop() and complete() comes first wins
    // and the other does nothing.
    if (!std::exchange(m_playing, false))
        return;
    halt();
}

void SoundChannel::complete()
{
    if (!std::exchange(m_playing, false))
        return;
    halt();
    emit soundComplete();
}

QtSoundChannel::QtSoundChannel(const Sound &sound, QObject *parent) : SoundChannel(parent)
{
    MultimediaBackend *b = backend();
    if (!b) {
        // The plugin has said why, once.
        QMetaObject::invokeMethod(this, &QtSoundChannel::complete, Qt::QueuedConnection);
        return;
    }
    if (!b->hasAudioOutput()) {
        fail(QStringLiteral("the system has no audio output"));
        return;
    }
    m_output = b->createAudioOutput(this);
    GlobalVolume::instance()->attach(m_output);
    // Started before the player, so a sound that reports neither a length nor an end still
    // finishes.
    m_bound = new ClockTimer(StartMarginMs, true, this);
    connect(m_bound, &ClockTimer::timeout, this, [this] { fail(QStringLiteral("the sound never reported its end")); });
    m_bound->start();
    // The callbacks may outlive the channel; the guarded pointer then reads null.
    const QPointer<QtSoundChannel> self = this;
    m_player = b->playSound(
        sound.bytes(), m_output,
        [self](qint64 ms) {
            if (self && self->m_bound && self->isPlaying()) {
                // Once the length is known it replaces the start margin: 3000 ms gives 3000 +
                // EndMarginMs. The limit of one day, 86,400,000 ms, is applied before the cast so
                // that the length fits an int.
                self->m_bound->setInterval(int(qMin<qint64>(ms, 24 * 3600 * 1000)) + EndMarginMs);
                self->m_bound->start();
            }
        },
        [self](const QString &error) {
            if (!self)
                return;
            if (error.isEmpty())
                self->complete();
            else
                self->fail(error);
        },
        this);
    if (!m_player)
        fail(QStringLiteral("no player"));
}

QtSoundChannel::~QtSoundChannel()
{
    halt();
}

void QtSoundChannel::fail(const QString &why)
{
    // The channel still counts as playing until the queued complete() runs, so the stored reason
    // is what keeps a second failure from being reported.
    if (!isPlaying() || !m_failure.isEmpty())
        return;
    m_failure = why;
    std::fprintf(stderr, "quelva: sound not played: %s\n", qPrintable(why));
    // Ends from the event loop, never inside Sound::play().
    QMetaObject::invokeMethod(this, &QtSoundChannel::complete, Qt::QueuedConnection);
    halt();
}

// Runs again when complete() follows fail(), and from the destructor, so each step must bear
// repeating. The timer is null when the constructor returned early.
void QtSoundChannel::halt()
{
    if (m_bound)
        m_bound->stop();
    // The player may be inside its own signal: it goes from the event loop.
    if (QObject *player = std::exchange(m_player, nullptr))
        player->deleteLater();
}

namespace {
struct TestChannels
{
    // Guarded, as a channel may be deleted while its entry stays; the sound at the same index
    // remains readable.
    QList<QPointer<TestSoundChannel>> made;
    QList<Sound> sounds;
};
TestChannels &testChannels()
{
    static TestChannels channels;
    return channels;
}
} // namespace

void TestSoundChannel::install(bool endAtOnce)
{
    // Forgets the channels of an earlier install, so counts start from zero.
    testChannels() = {};
    setFactory([endAtOnce](const Sound &sound, QObject *parent) {
        auto *channel = new TestSoundChannel(sound, parent);
        testChannels().made.append(channel);
        testChannels().sounds.append(sound);
        if (endAtOnce)
            QMetaObject::invokeMethod(channel, &TestSoundChannel::end, Qt::QueuedConnection);
        return channel;
    });
}

QList<QPointer<TestSoundChannel>> TestSoundChannel::played()
{
    return testChannels().made;
}

QList<Sound> TestSoundChannel::sounds()
{
    return testChannels().sounds;
}

TestSoundChannel *TestSoundChannel::playing()
{
    // With several playing, the one made first is returned.
    for (const QPointer<TestSoundChannel> &channel : std::as_const(testChannels().made)) {
        if (channel && channel->isPlaying())
            return channel;
    }
    return nullptr;
}
