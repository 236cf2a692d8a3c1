#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Microphone;
class SoundChannel;

// Records a voice note from the default microphone between recordStart()
// and recordStop(), plays it back and uploads it to the voice upload
// address of the API host. One recorder holds one recording; the screen
// makes a new one for each.
//
// The recording is kept as it came, mono float at 44,100 samples per second,
// and sent as a zlib stream of a 16-bit WAV file at that rate.
class Ass_MicRecord : public QObject
{
    Q_OBJECT
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Gain = 100;
    static constexpr int UploadDelayMs = 50;
    // Samples handed to the output at each of its requests, at most.
    static constexpr int PlayBlock = 8192;
    static constexpr const char *UploadPath = "/qelvx_v2/api4swf_v4/cg_uploadwma2mp3.php";

    explicit Ass_MicRecord(QObject *parent = nullptr);
    ~Ass_MicRecord() override;

    // Takes the default microphone and records from it. False, and nothing
    // changed, without a usable microphone or while this recorder still
    // records. The minimum has no effect; after timeoutSeconds the
    // recording goes on, with complete() after each further block.
    bool recordStart(int minSeconds, int timeoutSeconds);
    // Stops recording and releases the microphone; the recording stays.
    bool recordStop();
    // Plays the recording from its first sample, in place of a playing
    // already under way (whose callback then never runs), and calls back
    // when it has ended; with nothing recorded, calls back at once. Returns
    // the capture length.
    int playStart(Callback callback);
    // Stops a playing at once: no complete(), no callback.
    bool playStop();
    // With samples held, sends them UploadDelayMs later to `address`
    // (empty: the voice upload address of the API host) for this picture
    // and user, and tells how it went by uploadComplete(); with none, sends
    // nothing and tells nothing. True either way.
    bool recordUpload(qint64 imgId, qint64 userId, const QString &address = QString());

    // Milliseconds from the start to the first time this is asked after it
    // (at recordStop() at the latest); 0 before any start.
    int captureLength();
    bool isCapturing() const { return m_capturing; }
    bool isPlaying() const;
    const QList<float> &samples() const { return m_buffer; }

    // The upload address: each id written in decimal, then as standard
    // Base64, which needs no further escaping in a query.
    static QString uploadAddress(const QString &endpoint, qint64 imgId, qint64 userId);
    // What is sent: the zlib stream of the WAV file of the samples.
    static QByteArray uploadBody(const QList<float> &samples);

signals:
    // A playing has ended; or, past the time-out, one more block came.
    void complete();
    // The service took the upload (true), or it was lost (false).
    void uploadComplete(bool ok);

private:
    void onBlock(const QList<float> &block);
    QList<float> nextBlock();
    void onPlayEnded();
    void dropPlaying();
    void releaseMicrophone();

    QPointer<Microphone> m_microphone;
    QList<float> m_buffer;
    bool m_capturing = false;
    quint32 m_startedAt = 0;
    qint64 m_timeoutMs = 0;
    bool m_started = false;
    bool m_lengthFixed = false;
    int m_length = 0;

    QPointer<SoundChannel> m_channel;
    qsizetype m_playAt = 0;
    Callback m_playOver;
};
