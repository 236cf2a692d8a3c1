/*
 * Declares a Qt plugin that serves the MultimediaBackend interface: sound output and input,
 * playback and still capture. Outputs and inputs travel as plain QObject pointers, so callers need
 * no multimedia types; what createAudioOutput returns is meant for setVolume and playSound, and
 * what createAudioInput returns for startAudioInput and stopAudioInput.
 */
#pragma once

#include "Platform/MultimediaBackend.h"

#include <QObject>

class QtMultimediaBackend : public QObject, public MultimediaBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MultimediaBackend_iid)
    Q_INTERFACES(MultimediaBackend)
public:
    QtMultimediaBackend();

    QObject *createAudioOutput(QObject *parent) override;
    void setVolume(QObject *output, float volume) override;

    QObject *createAudioInput(QObject *parent) override;
    bool startAudioInput(QObject *input, int rate, float gain, SampleBlock block) override;
    void stopAudioInput(QObject *input) override;

    bool hasAudioOutput() override;
    QObject *playSound(const QByteArray &mp3, QObject *output, PlayLength length, PlayEnd ended,
                       QObject *parent) override;
    QObject *playSamples(SampleSource source, int minFrames, PlayEnd ended, QObject *parent) override;

    bool hasCamera() override;
    QObject *captureStill(std::function<void()> taken, StillDone done, QObject *parent) override;
};
