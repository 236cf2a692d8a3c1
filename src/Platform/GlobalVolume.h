#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

// The application's one sound volume (0 to 1). Every sound plays through an
// audio output registered here, so muting here silences them all.
class GlobalVolume : public QObject
{
    Q_OBJECT
public:
    static GlobalVolume *instance();

    qreal volume() const { return m_volume; }
    void setVolume(qreal volume);
    // An output made by the multimedia plugin's createAudioOutput(); it
    // follows the global volume until it is destroyed.
    void attach(QObject *output);

signals:
    void volumeChanged(qreal volume);

private:
    using QObject::QObject;
    void apply(QObject *output) const;

    qreal m_volume = 1.0;
    QList<QPointer<QObject>> m_outputs;
};
