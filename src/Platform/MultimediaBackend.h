#pragma once

#include <QList>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>

// What the sound devices take from Qt Multimedia, through the plugin
// "quelva_multimedia". Only Qt and standard types cross, so the plugin links
// nothing of ours.
class MultimediaBackend
{
public:
    // One block of captured samples, mono, each in -1 to 1.
    using SampleBlock = std::function<void(const QList<float> &samples)>;

    virtual ~MultimediaBackend() = default;

    // An output to the default audio device, owned by parent.
    virtual QObject *createAudioOutput(QObject *parent) = 0;
    // output is one that createAudioOutput made; volume runs from 0 to 1.
    virtual void setVolume(QObject *output, float volume) = 0;

    // A capture from the default audio input, mono, owned by parent; null
    // when the system has no input. It takes nothing from the device until
    // started, and lets go of it when stopped or destroyed.
    virtual QObject *createAudioInput(QObject *parent) = 0;
    // Starts capturing `rate` samples per second with gain 0 to 1; every
    // block that arrives goes to `block` from the event loop. False when the
    // device refuses to open or cannot deliver that rate.
    virtual bool startAudioInput(QObject *input, int rate, float gain, SampleBlock block) = 0;
    virtual void stopAudioInput(QObject *input) = 0;

    // The end of a playing: empty when the sound played to its end, else
    // why it could not be played.
    using PlayEnd = std::function<void(const QString &error)>;
    // The length of the sound being played, in milliseconds, once known.
    using PlayLength = std::function<void(qint64 ms)>;

    // Whether the system has a default audio output. Playing without one
    // crashes Qt's audio render thread, so nothing may be played then.
    virtual bool hasAudioOutput() = 0;
    // Plays MP3 bytes from memory into `output` (one createAudioOutput made),
    // owned by parent; deleting it stops the sound. `length` and `ended`
    // come from the event loop, never from within this call; `ended` once.
    virtual QObject *playSound(const QByteArray &mp3, QObject *output, PlayLength length, PlayEnd ended,
                               QObject *parent) = 0;

    // Generated sound: interleaved stereo float frames at 44,100 per second,
    // asked for from the event loop whenever the output wants more; a block
    // of fewer than `minFrames` frames is the last.
    using SampleSource = std::function<QList<float>()>;
    // Plays what `source` gives into the default audio output, owned by
    // parent; deleting it stops the sound. setVolume() takes it as an
    // output. `ended` comes once, from the event loop, after the last block
    // has been played or when playing fails.
    virtual QObject *playSamples(SampleSource source, int minFrames, PlayEnd ended, QObject *parent) = 0;

    // Whether the system lists a camera.
    virtual bool hasCamera() = 0;
    // The still's encoded file, or empty bytes with why it could not be had.
    using StillDone = std::function<void(const QByteArray &bytes, const QString &error)>;
    // Opens the default camera for one still, owned by parent; deleting it
    // lets go of the camera. `taken` comes once the still is taken, before
    // its bytes; `done` once, from the event loop, with the bytes or an error.
    virtual QObject *captureStill(std::function<void()> taken, StillDone done, QObject *parent) = 0;
};

#define MultimediaBackend_iid "org.quelva.MultimediaBackend/6"
Q_DECLARE_INTERFACE(MultimediaBackend, MultimediaBackend_iid)
