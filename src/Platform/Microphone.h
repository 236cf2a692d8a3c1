#pragma once

#include "Platform/Clock.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// The default microphone, held by the object that took it and released when
// that owner goes. It listens only between start() and stop(); while it
// listens, every block of samples it captures comes as samples(), mono, at
// the rate chosen before the start, each in -1 to 1.
//
// Its activity level (0 to 100) is the loudest sample of the last block, and
// a block above the silence level counts as sound: soundStart when sound
// begins, soundEnd once no block has been above it for the silence time-out
// (never with a negative time-out) or when listening stops during sound.
// Times are the Clock's. At silence level 100 nothing is ever sound.
class Microphone : public QObject
{
    Q_OBJECT
public:
    enum class State {
        None,  // the system has no microphone
        Muted, // access refused by the user or the system
        Ready,
    };

    // The speech recogniser's rate, and the default.
    static constexpr int SpeechRate = 16000;
    static constexpr int SoundRate = 44100;

    // The system's default microphone, owned by parent.
    static Microphone *take(QObject *parent);
    using Factory = std::function<Microphone *(QObject *parent)>;
    // Replaces what take() makes (tests); an empty factory restores the
    // platform's microphone.
    static void setFactory(Factory factory);

    virtual State state() const = 0;
    // Begins listening; false, and nothing captured, unless Ready.
    bool start();
    void stop();
    bool isListening() const { return m_listening; }

    int activityLevel() const { return m_level; }
    // Gain 0 to 100, applied from the next start.
    void setGain(int gain) { m_gain = qBound(0, gain, 100); }
    int gain() const { return m_gain; }
    // Samples per second, applied from the next start.
    void setRate(int rate) { m_rate = rate; }
    int rate() const { return m_rate; }
    void setSilenceLevel(int level, int timeoutMs = -1);
    int silenceLevel() const { return m_silenceLevel; }

    // The activity level of one block.
    static int levelOf(const QList<float> &samples);

signals:
    void samples(const QList<float> &block);
    void soundStart();
    void soundEnd();

protected:
    explicit Microphone(QObject *parent);
    virtual bool open() = 0;
    virtual void close() = 0;
    // A block from the device; dropped unless listening.
    void deliver(const QList<float> &block);
    // Activity reported as such, for doubles that play activity rather
    // than samples.
    void beginSound();
    void endSound();

private:
    bool m_listening = false;
    bool m_inSound = false;
    int m_level = 0;
    int m_gain = 50;
    int m_rate = SpeechRate;
    int m_silenceLevel = 10;
    int m_silenceTimeoutMs = -1;
    ClockTimer *m_quiet; // runs from the last block of sound
};

// Qt Multimedia's default audio input, reached through the multimedia plugin.
class QtMicrophone : public Microphone
{
    Q_OBJECT
public:
    explicit QtMicrophone(QObject *parent);
    State state() const override;

protected:
    bool open() override;
    void close() override;

private:
    QObject *m_input = nullptr; // the plugin's capture, a child of this
    bool m_refused = false;
};

// Test double: plays prepared blocks, or reports activity, at chosen times
// on the Clock. What comes while it is not listening is lost, as with a real
// device.
class TestMicrophone : public Microphone
{
    Q_OBJECT
public:
    explicit TestMicrophone(QObject *parent, State state = State::Ready) : Microphone(parent), m_state(state) {}
    State state() const override { return m_state; }
    void setState(State state) { m_state = state; }

    // Plays `block` `afterMs` from now on the Clock.
    void play(int afterMs, const QList<float> &block);
    // Plays `block` now.
    void feed(const QList<float> &block) { deliver(block); }
    // Reports a sound of `level` from `startMs` to `endMs` from now, whatever
    // the time-out: its start only if listening and `level` is above the
    // silence level then, its end only after that start.
    void activity(int startMs, int endMs, int level = 100);
    int starts() const { return m_starts; }

    // Makes take() hand out test microphones in `state`; made() lists them,
    // those already released as null.
    static void install(State state = State::Ready);
    static QList<QPointer<TestMicrophone>> made();
    static TestMicrophone *last();

protected:
    bool open() override;
    void close() override {}

private:
    State m_state;
    int m_starts = 0;
};
