#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ClockTimer;
class SoundChannel;

// A sound held whole in memory as its MP3 bytes. Cheap to copy; every
// play() starts a channel of its own.
class Sound
{
public:
    Sound() = default;
    explicit Sound(QByteArray mp3) : m_mp3(std::move(mp3)) {}

    // A sound of the client's own library: "sounds/<name>.mp3" beside the
    // executable, made at build time. Null, with one line on stderr, when it
    // is missing, unreadable or larger than the sound cap of the settings.
    static Sound fromLibrary(const QString &name);

    bool isNull() const { return m_mp3.isEmpty(); }
    const QByteArray &bytes() const { return m_mp3; }

    // Starts playing at once through the application's volume; the channel
    // is owned by parent.
    SoundChannel *play(QObject *parent = nullptr) const;

private:
    QByteArray m_mp3;
};

// One playing of a sound. It ends once: soundComplete when the sound has
// played to its end or cannot be played at all (never from within play()),
// or silently on stop().
class SoundChannel : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<SoundChannel *(const Sound &sound, QObject *parent)>;
    // Replaces what Sound::play() makes (tests); an empty factory restores
    // the platform's channels.
    static void setFactory(Factory factory);

    bool isPlaying() const { return m_playing; }
    // Ends the playing without soundComplete. Does nothing once it has ended.
    void stop();

signals:
    void soundComplete();

protected:
    explicit SoundChannel(QObject *parent) : QObject(parent) {}
    // Lets go of whatever plays the sound; called once, when it ends.
    virtual void halt() {}
    // The sound has ended by itself: halts and reports it, once.
    void complete();

private:
    friend class Sound;
    static SoundChannel *make(const Sound &sound, QObject *parent);

    bool m_playing = true;
};

// Qt Multimedia's player through the multimedia plugin. A system without an
// audio output, a sound that cannot be decoded, or one that never reports
// its end (bounded on the Clock by its length plus a margin) ends it with
// one line on stderr, so a caller waiting for the end is never left waiting.
class QtSoundChannel : public SoundChannel
{
    Q_OBJECT
public:
    // Time a sound may take to report its length, and time past its length
    // before it counts as never ending.
    static constexpr int StartMarginMs = 5000;
    static constexpr int EndMarginMs = 2000;

    QtSoundChannel(const Sound &sound, QObject *parent);
    ~QtSoundChannel() override;

    // Why it ended without playing to its end; empty otherwise.
    QString failure() const { return m_failure; }

protected:
    void halt() override;

private:
    void fail(const QString &why);

    QObject *m_output = nullptr; // the plugin's audio output, a child of this
    QObject *m_player = nullptr; // the plugin's player, a child of this
    ClockTimer *m_bound = nullptr;
    QString m_failure;
};

// Test double: plays nothing. It ends at once (from the event loop) or when
// the test calls end().
class TestSoundChannel : public SoundChannel
{
    Q_OBJECT
public:
    TestSoundChannel(const Sound &sound, QObject *parent) : SoundChannel(parent), m_sound(sound) {}
    const Sound &sound() const { return m_sound; }
    // Ends the playing as a sound that reached its end.
    void end() { complete(); }

    // Makes Sound::play() hand out test channels; those of `endAtOnce` end
    // from the event loop, the others on end(). played() lists every channel
    // made since, those already deleted as null; sounds() their sounds.
    static void install(bool endAtOnce = false);
    static QList<QPointer<TestSoundChannel>> played();
    static QList<Sound> sounds();
    // The channel still playing, if any.
    static TestSoundChannel *playing();

private:
    Sound m_sound;
};
