#pragma once

#include <QObject>
#include <QtPlugin>

// What the sound devices take from Qt Multimedia, through the plugin
// "quelva_multimedia". Only Qt types cross, so the plugin links nothing of ours.
class MultimediaBackend
{
public:
    virtual ~MultimediaBackend() = default;

    // An output to the default audio device, owned by parent.
    virtual QObject *createAudioOutput(QObject *parent) = 0;
    // output is one that createAudioOutput made; volume runs from 0 to 1.
    virtual void setVolume(QObject *output, float volume) = 0;
};

#define MultimediaBackend_iid "org.quelva.MultimediaBackend/1"
Q_DECLARE_INTERFACE(MultimediaBackend, MultimediaBackend_iid)
