#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// The microphone of the private sound server (scripts/with-pulse.sh): a pipe
// that this writes into at the pace sound is heard, so the server hands a
// program's audio input what a test plays, when it plays it. Between what a
// test asks for it writes silence, as a quiet room would be heard; silence
// the server does not take while nobody records is lost, sound never is.
class PipeMicrophone : public QObject
{
    Q_OBJECT
public:
    static constexpr int Rate = 44100;

    explicit PipeMicrophone(QObject *parent = nullptr);
    ~PipeMicrophone() override;

    // The pipe's path, empty without the private server.
    static QString path();
    // Starts writing; false when the pipe is missing or will not open.
    bool open();

    // `ms` of a full wave of `amplitude`, after what was asked for before.
    void burst(int ms, float amplitude);
    // Samples at Rate, after what was asked for before.
    void play(const QList<float> &samples);
    // True once all that was asked for is in the pipe.
    bool played() const { return m_queue.isEmpty(); }

    // The mono 16-bit PCM of a WAV file, as samples at Rate; empty when the
    // file is not one.
    static QList<float> samplesOfWav(const QByteArray &wav);

private:
    void write();

    int m_fd = -1;
    QTimer m_tick;
    QElapsedTimer m_since;
    qint64 m_written = 0; // samples written or lost since open()
    QList<float> m_queue;
};
