#pragma once

#include "Platform/Sound.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// A sound made while it plays: stereo at 44,100 frames per second. Whenever
// the output wants more it asks its source, from the event loop, for the
// next block, interleaved left and right, each sample in -1 to 1, at most
// MaxFrames frames; a block of fewer than MinFrames frames is the last, and
// the channel ends once that has been played. Every play() makes a channel
// of its own, which follows the application's volume.
class GeneratedSound
{
public:
    static constexpr int SampleRate = 44100;
    static constexpr int MinFrames = 2048;
    static constexpr int MaxFrames = 8192;

    using Source = std::function<QList<float>()>;
    using Factory = std::function<SoundChannel *(Source source, QObject *parent)>;

    // Starts playing at once; the channel is owned by parent.
    static SoundChannel *play(Source source, QObject *parent = nullptr);
    // Replaces what play() makes (tests); an empty factory restores the
    // platform's channels.
    static void setFactory(Factory factory);
};

// Qt Multimedia's audio sink through the multimedia plugin. A system without
// an audio output ends it at once; a sink that stops asking, or never reports
// its end, is bounded on the Clock by what it was given plus a margin. Either
// way it ends with one line on stderr, so a caller waiting for the end is
// never left waiting.
class QtGeneratedChannel : public SoundChannel
{
    Q_OBJECT
public:
    static constexpr int StartMarginMs = 5000;
    static constexpr int EndMarginMs = 2000;

    QtGeneratedChannel(GeneratedSound::Source source, QObject *parent);
    ~QtGeneratedChannel() override;

    // Why it ended without playing to its end; empty otherwise.
    QString failure() const { return m_failure; }
    // Frames handed to the output so far.
    qint64 framesGiven() const { return m_frames; }

protected:
    void halt() override;

private:
    QList<float> next();
    void fail(const QString &why);

    GeneratedSound::Source m_source;
    QObject *m_player = nullptr; // the plugin's player, a child of this
    ClockTimer *m_bound = nullptr;
    quint32 m_startedAt = 0;
    qint64 m_frames = 0;
    QString m_failure;
};

// Test double: plays nothing. The test asks for blocks as an output would;
// the channel ends (soundComplete) right after handing over the last one.
class TestGeneratedChannel : public SoundChannel
{
    Q_OBJECT
public:
    TestGeneratedChannel(GeneratedSound::Source source, QObject *parent)
        : SoundChannel(parent), m_source(std::move(source))
    {
    }

    // The next block, as an output asks for it; empty once ended.
    QList<float> pull();

    // Makes GeneratedSound::play() hand out test channels; played() lists
    // every channel made since, those already deleted as null.
    static void install();
    static QList<QPointer<TestGeneratedChannel>> played();
    // The channel still playing, if any.
    static TestGeneratedChannel *playing();

private:
    GeneratedSound::Source m_source;
};
