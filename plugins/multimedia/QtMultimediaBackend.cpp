#include "QtMultimediaBackend.h"

#include <QAudioOutput>

QObject *QtMultimediaBackend::createAudioOutput(QObject *parent)
{
    return new QAudioOutput(parent);
}

void QtMultimediaBackend::setVolume(QObject *output, float volume)
{
    if (auto *audio = qobject_cast<QAudioOutput *>(output))
        audio->setVolume(volume);
}
