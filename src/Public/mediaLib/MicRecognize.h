#pragma once

#include "Platform/Clock.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Microphone;
class QNetworkReply;

// Records the pupil's voice between recordStart() and recordStop() and sends
// the recording to the speech recogniser on the speech host; the answer comes
// back as data() with the service's reply text, untouched. It judges nothing
// and shows nothing.
//
// The microphone is taken on first need and released with the recogniser.
// At most one upload is in flight; it ends once, as data() or as error():
// on a connection error, an answer past the speech size cap, or no answer
// within the speech time-out (both settings), so a service that never
// answers cannot hold its owner.
class MicRecognize : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *RecognizePath = "/soft/recognize.php";
    static constexpr const char *ContentType = "audio/L16; rate=16000";

    explicit MicRecognize(QObject *parent = nullptr);
    ~MicRecognize() override;

    // Takes the default microphone if there is none yet; false when the
    // system has none.
    bool openMicrophone();
    // The recording runs until recordStop() whatever the two values say.
    // False, and nothing captured, without a microphone or with a muted one.
    bool recordStart(int minSeconds, int silenceTimeout);
    bool recordStop();
    // False and nothing sent when nothing was recorded or an upload is still
    // in flight; otherwise sends the recording and returns at once.
    bool Recognize(const QString &lang, int maxResults);

    bool isCapturing() const { return m_capturing; }
    const QList<float> &samples() const { return m_buffer; }

    // The mono 16-bit WAV file of the samples, with its 44-byte header, at
    // the rate they were taken (16 kHz here). A sample outside -1 to 1 is
    // held at full scale.
    static QByteArray wavFile(const QList<float> &samples, int sampleRate = 16000);
    // A zlib stream of data.
    static QByteArray zlibStream(const QByteArray &data);

signals:
    // After each captured block: the microphone's activity level, 0 to 100.
    void micLevel(int level);
    void data(const QString &reply);
    void error(const QString &message);

private:
    void onBlock(const QList<float> &block);
    void onFinished();
    void onBodyGrowing();
    void fail(const QString &message);
    void drop();

    QPointer<Microphone> m_microphone;
    QList<float> m_buffer;
    bool m_capturing = false;
    QPointer<QNetworkReply> m_reply;
    ClockTimer m_bound;
};
