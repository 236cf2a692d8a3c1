#pragma once

#include <QObject>
#include <QString>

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
    bool MicrophonePause();
    bool MicrophoneRestart(int level, int span, int fire);
    // Releases the microphone for good.
    bool recordStop();

signals:
    void complete(const QString &data);
};
