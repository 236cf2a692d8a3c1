#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAudioOutput;

// The application's one sound volume (0 to 1). Every sound plays through an
// audio output registered here, so muting here silences them all.
class GlobalVolume : public QObject
{
    Q_OBJECT
public:
    static GlobalVolume *instance();

    qreal volume() const { return m_volume; }
    void setVolume(qreal volume);
    // The output follows the global volume until it is destroyed.
    void attach(QAudioOutput *output);

signals:
    void volumeChanged(qreal volume);

private:
    using QObject::QObject;
    qreal m_volume = 1.0;
    QList<QPointer<QAudioOutput>> m_outputs;
};
