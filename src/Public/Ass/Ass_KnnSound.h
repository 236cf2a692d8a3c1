#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Microphone;

// Hears knocks on the table through the microphone's activity reports: a
// burst that ends (after the span of silence) within span + fire ms is one
// knock, within span + 2 × fire two; longer sounds are ignored. Each knock
// comes as complete() with "1," or "2," and the measured milliseconds.
class Ass_KnnSound : public QObject
{
    Q_OBJECT
public:
    explicit Ass_KnnSound(QObject *parent = nullptr);
    ~Ass_KnnSound() override;

    // False, listening to nothing, without a usable microphone.
    bool recordStart(int level, int span, int fire);
    // Silence level 100: no activity is reported until a restart.
    bool MicrophonePause();
    // Before a start has succeeded, a new try at one; afterwards back to
    // `level` with the span and fire of the start. False once stopped.
    bool MicrophoneRestart(int level, int span, int fire);
    // Releases the microphone for good.
    bool recordStop();

signals:
    void complete(const QString &data);

private:
    void onSoundStart();
    void onSoundEnd();

    QPointer<Microphone> m_microphone;
    int m_span = 0;
    int m_fire = 0;
    bool m_started = false;
    bool m_stopped = false;
    bool m_inSound = false;
    quint32 m_soundAt = 0;
};
