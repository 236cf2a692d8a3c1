#pragma once

#include <QList>
#include <QObject>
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

    // A capture from the default audio input at 16,000 samples per second,
    // mono, owned by parent; null when the system has no input. It takes
    // nothing from the device until started, and lets go of it when stopped
    // or destroyed.
    virtual QObject *createAudioInput(QObject *parent) = 0;
    // Starts capturing with gain 0 to 1; every block that arrives goes to
    // `block` from the event loop. False when the device refuses to open.
    virtual bool startAudioInput(QObject *input, float gain, SampleBlock block) = 0;
    virtual void stopAudioInput(QObject *input) = 0;
};

#define MultimediaBackend_iid "org.quelva.MultimediaBackend/2"
Q_DECLARE_INTERFACE(MultimediaBackend, MultimediaBackend_iid)
