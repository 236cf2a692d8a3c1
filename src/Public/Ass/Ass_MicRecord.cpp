/*
 * Records samples into one buffer, plays them back and uploads them. recordStart takes the
 * microphone, onBlock appends blocks until recordStop, and playStart feeds the same buffer to a
 * generated sound through nextBlock. The length is measured once per recording, by whichever comes
 * first of the time-out, recordStop and playStart. The buffer outlives stopping and playback and
 * is emptied only by the next successful start. complete() reports both the time-out and the end
 * of a playback.
 */
#include "Public/Ass/Ass_MicRecord.h"

#include "Platform/Clock.h"
#include "Platform/GeneratedSound.h"
#include "Platform/Microphone.h"
#include "Public/mediaLib/BinUpload.h"
#include "Public/mediaLib/MicRecognize.h"
#include "common/Settings.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

QString base64Decimal(qint64 value)
{
    // The decimal digits are encoded as text, not the binary value: 12 becomes "MTI=".
    return QString::fromLatin1(QByteArray::number(value).toBase64());
}

} // namespace

Ass_MicRecord::Ass_MicRecord(QObject *parent) : QObject(parent) {}

Ass_MicRecord::~Ass_MicRecord()
{
    dropPlaying();
    releaseMicrophone();
}

bool Ass_MicRecord::recordStart(int minSeconds, int timeoutSeconds)
{
    Q_UNUSED(minSeconds)
    if (m_microphone)
        return false;
    m_microphone = Microphone::take(this);
    if (m_microphone->state() != Microphone::State::Ready) {
        releaseMicrophone();
        return false;
    }
    // Every level counts as sound while recording.
    const qint64 timeoutMs = qint64(timeoutSeconds) * 1000;
    m_microphone->setRate(Microphone::SoundRate);
    m_microphone->setGain(Gain);
    // 3000000 seconds make 3000000000 ms, more than an int holds, so the value is clamped to
    // 2147483647; negative ones become -1.
    m_microphone->setSilenceLevel(0, int(std::clamp<qint64>(timeoutMs, -1, std::numeric_limits<int>::max())));
    connect(m_microphone, &Microphone::samples, this, &Ass_MicRecord::onBlock);
    if (!m_microphone->start()) {
        releaseMicrophone();
        return false;
    }
    // Reset only once the microphone has started, so a failed attempt leaves the previous
    // recording playable.
    m_buffer.clear();
    m_length = 0;
    m_lengthFixed = false;
    m_started = true;
    m_startedAt = Clock::instance()->getTimer();
    m_timeoutMs = timeoutMs;
    m_capturing = true;
    return true;
}

bool Ass_MicRecord::recordStop()
{
    captureLength();
    m_capturing = false;
    releaseMicrophone();
    return true;
}

void Ass_MicRecord::releaseMicrophone()
{
    if (Microphone *microphone = m_microphone) {
        // Cleared and disconnected before stop(), so nothing emitted while stopping comes back
        // into this object.
        m_microphone = nullptr;
        disconnect(microphone, nullptr, this, nullptr);
        microphone->stop();
        // This may run inside the microphone's own samples().
        microphone->deleteLater();
    }
}

int Ass_MicRecord::captureLength()
{
    // Only the first call after a start measures; a playback much later gets the same length,
    // without the pause in between.
    if (m_started && !m_lengthFixed) {
        m_lengthFixed = true;
        m_length = int(std::min<quint32>(Clock::since(m_startedAt), quint32(std::numeric_limits<int>::max())));
    }
    return m_length;
}

void Ass_MicRecord::onBlock(const QList<float> &block)
{
    if (!m_capturing)
        return;
    m_buffer += block;
    // The time-out only reports. Capture goes on until recordStop(), and until then complete()
    // comes with each further block.
    if (qint64(Clock::since(m_startedAt)) > m_timeoutMs) {
        captureLength();
        emit complete();
    }
}

bool Ass_MicRecord::isPlaying() const
{
    return m_channel && m_channel->isPlaying();
}

int Ass_MicRecord::playStart(Callback callback)
{
    dropPlaying();
    const int length = captureLength();
    // With nothing recorded the callback runs before playStart returns, and complete() is not
    // emitted.
    if (m_buffer.isEmpty()) {
        if (callback)
            callback();
        return length;
    }
    m_playAt = 0;
    m_playOver = std::move(callback);
    // The guarded pointer lets a request made after this object's end yield an empty block instead
    // of touching a deleted object.
    const QPointer<Ass_MicRecord> self = this;
    m_channel = GeneratedSound::play([self] { return self ? self->nextBlock() : QList<float>(); }, this);
    connect(m_channel, &SoundChannel::soundComplete, this, &Ass_MicRecord::onPlayEnded);
    return length;
}

QList<float> Ass_MicRecord::nextBlock()
{
    const qsizetype count = std::min<qsizetype>(PlayBlock, m_buffer.size() - m_playAt);
    QList<float> stereo;
    if (count <= 0)
        return stereo;
    stereo.reserve(2 * count);
    // Each sample goes out twice, once per channel: 0.1, 0.2 becomes 0.1, 0.1, 0.2, 0.2.
    for (qsizetype i = m_playAt; i < m_playAt + count; ++i) {
        stereo.append(m_buffer.at(i));
        stereo.append(m_buffer.at(i));
    }
    m_playAt += count;
    return stereo;
}

void Ass_MicRecord::onPlayEnded()
{
    // Taken out first because dropPlaying() clears m_playOver. The old channel is gone before the
    // signal and the callback run, so either may start a new playback.
    const Callback over = std::exchange(m_playOver, {});
    dropPlaying();
    emit complete();
    if (over)
        over();
}

bool Ass_MicRecord::playStop()
{
    dropPlaying();
    return true;
}

void Ass_MicRecord::dropPlaying()
{
    // A playback that is stopped or replaced early therefore never runs its callback.
    m_playOver = {};
    if (SoundChannel *channel = m_channel) {
        m_channel = nullptr;
        disconnect(channel, nullptr, this, nullptr);
        channel->stop();
        // It may be inside its own soundComplete.
        channel->deleteLater();
    }
}

QString Ass_MicRecord::uploadAddress(const QString &endpoint, qint64 imgId, qint64 userId)
{
    return endpoint + QLatin1String("?uid=") + base64Decimal(userId) + QLatin1String("&wma2mp3=")
           + QString::fromLatin1(QByteArrayLiteral("1").toBase64()) + QLatin1String("&imgid=") + base64Decimal(imgId);
}

QByteArray Ass_MicRecord::uploadBody(const QList<float> &samples)
{
    return MicRecognize::zlibStream(MicRecognize::wavFile(samples, SampleRate));
}

bool Ass_MicRecord::recordUpload(qint64 imgId, qint64 userId, const QString &address)
{
    if (m_buffer.isEmpty())
        return true;
    const QString endpoint = !address.isEmpty()
                                 ? address
                                 : Settings::hostBase(Settings::current().apiHost) + QLatin1String(UploadPath);
    const QString target = uploadAddress(endpoint, imgId, userId);
    // What the buffer holds when the timer fires is what goes.
    ClockTimer::singleShot(UploadDelayMs, this, [this, target] {
        // A recordStart() during the delay empties the buffer, so the check made before scheduling
        // is repeated here.
        if (m_buffer.isEmpty()) {
            emit uploadComplete(false);
            return;
        }
        BinUpload::uploadData(this, target, uploadBody(m_buffer), [this](bool ok) { emit uploadComplete(ok); });
    });
    return true;
}
