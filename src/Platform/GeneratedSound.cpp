#include "Platform/GeneratedSound.h"

#include "Platform/Clock.h"
#include "Platform/DevicePlugin.h"
#include "Platform/GlobalVolume.h"
#include "Platform/MultimediaBackend.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

GeneratedSound::Factory &factory()
{
    static GeneratedSound::Factory made;
    return made;
}

MultimediaBackend *backend()
{
    return DevicePlugin::get<MultimediaBackend>(QStringLiteral("quelva_multimedia"));
}

// Whole frames, no more than a block may hold.
QList<float> trimmed(QList<float> block)
{
    const qsizetype samples = std::min<qsizetype>(block.size(), 2 * GeneratedSound::MaxFrames);
    block.resize(samples - samples % 2);
    return block;
}

} // namespace

SoundChannel *GeneratedSound::play(Source source, QObject *parent)
{
    if (const Factory &make = factory())
        return make(std::move(source), parent);
    return new QtGeneratedChannel(std::move(source), parent);
}

void GeneratedSound::setFactory(Factory make)
{
    factory() = std::move(make);
}

QtGeneratedChannel::QtGeneratedChannel(GeneratedSound::Source source, QObject *parent)
    : SoundChannel(parent), m_source(std::move(source))
{
    MultimediaBackend *b = backend();
    if (!b) {
        // The plugin has said why, once.
        QMetaObject::invokeMethod(this, &QtGeneratedChannel::complete, Qt::QueuedConnection);
        return;
    }
    if (!b->hasAudioOutput()) {
        fail(QStringLiteral("the system has no audio output"));
        return;
    }
    m_startedAt = Clock::instance()->getTimer();
    m_bound = new ClockTimer(StartMarginMs, true, this);
    connect(m_bound, &ClockTimer::timeout, this, [this] { fail(QStringLiteral("the sound never reported its end")); });
    m_bound->start();
    const QPointer<QtGeneratedChannel> self = this;
    m_player = b->playSamples(
        [self]() -> QList<float> { return self ? self->next() : QList<float>(); }, GeneratedSound::MinFrames,
        [self](const QString &error) {
            if (!self)
                return;
            if (error.isEmpty())
                self->complete();
            else
                self->fail(error);
        },
        this);
    if (!m_player) {
        fail(QStringLiteral("no player"));
        return;
    }
    GlobalVolume::instance()->attach(m_player);
}

QtGeneratedChannel::~QtGeneratedChannel()
{
    halt();
}

QList<float> QtGeneratedChannel::next()
{
    if (!isPlaying() || !m_source)
        return {};
    // Held by a copy: the source may stop this channel while it runs.
    const GeneratedSound::Source source = m_source;
    const QList<float> block = trimmed(source());
    m_frames += block.size() / 2;
    // The output asks ahead of what it plays, so what it was given, played
    // from the start, bounds when it must end.
    const qint64 givenMs = m_frames * 1000 / GeneratedSound::SampleRate;
    const qint64 left = std::max<qint64>(0, givenMs - qint64(Clock::since(m_startedAt)));
    if (m_bound) {
        m_bound->setInterval(int(std::min<qint64>(left, 24 * 3600 * 1000)) + EndMarginMs);
        m_bound->start();
    }
    return block;
}

void QtGeneratedChannel::fail(const QString &why)
{
    if (!isPlaying() || !m_failure.isEmpty())
        return;
    m_failure = why;
    std::fprintf(stderr, "quelva: sound not played: %s\n", qPrintable(why));
    // Ends from the event loop, never inside GeneratedSound::play().
    QMetaObject::invokeMethod(this, &QtGeneratedChannel::complete, Qt::QueuedConnection);
    halt();
}

void QtGeneratedChannel::halt()
{
    if (m_bound)
        m_bound->stop();
    m_source = {};
    // The player may be inside its own signal: it goes from the event loop.
    // Letting go of Qt's audio sink runs the event loop, so the player goes
    // on its own, never from inside this channel's destruction (where it
    // would be deleted a second time by its pending deleteLater).
    if (QObject *player = std::exchange(m_player, nullptr)) {
        player->setParent(nullptr);
        player->deleteLater();
    }
}

namespace {
QList<QPointer<TestGeneratedChannel>> &testChannels()
{
    static QList<QPointer<TestGeneratedChannel>> made;
    return made;
}
} // namespace

QList<float> TestGeneratedChannel::pull()
{
    if (!isPlaying() || !m_source)
        return {};
    // Untrimmed, so a test sees a source that gives more than a block holds.
    const GeneratedSound::Source source = m_source;
    const QList<float> block = source();
    if (block.size() / 2 < GeneratedSound::MinFrames)
        complete();
    return block;
}

void TestGeneratedChannel::install()
{
    testChannels().clear();
    GeneratedSound::setFactory([](GeneratedSound::Source source, QObject *parent) {
        auto *channel = new TestGeneratedChannel(std::move(source), parent);
        testChannels().append(channel);
        return channel;
    });
}

QList<QPointer<TestGeneratedChannel>> TestGeneratedChannel::played()
{
    return testChannels();
}

TestGeneratedChannel *TestGeneratedChannel::playing()
{
    for (const QPointer<TestGeneratedChannel> &channel : std::as_const(testChannels())) {
        if (channel && channel->isPlaying())
            return channel;
    }
    return nullptr;
}
