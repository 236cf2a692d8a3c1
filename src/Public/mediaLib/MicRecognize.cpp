/*
 * Gathers microphone samples in a buffer, packs them as a compressed WAV file and posts that to
 * the recogniser. recordStart empties the buffer, onBlock fills it while capturing, and Recognize
 * sends it without clearing it, so the same recording can be sent again. A set m_reply means an
 * upload is in flight; the finish, the size check and the timer each end it through drop, which
 * clears m_reply so that one outcome is reported.
 */
#include "Public/mediaLib/MicRecognize.h"

#include "Platform/Microphone.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyCap.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Gain = 50;

// WAV numbers are stored low byte first whatever the machine's own order: 16 is written as the
// bytes 16, 0, 0, 0.
void putLe32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putLe16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

QString speechHost()
{
    return Settings::hostBase(Settings::current().speechHost);
}

} // namespace

MicRecognize::MicRecognize(QObject *parent) : QObject(parent)
{
    m_bound.setSingleShot(true);
    connect(&m_bound, &ClockTimer::timeout, this,
            [this] { fail(QStringLiteral("no answer from the speech recogniser in time")); });
}

MicRecognize::~MicRecognize()
{
    drop();
}

bool MicRecognize::openMicrophone()
{
    // The pointer is guarded, so a microphone object that has been deleted reads as null and is
    // taken afresh.
    if (!m_microphone) {
        m_microphone = Microphone::take(this);
        m_microphone->setGain(Gain);
        m_microphone->setRate(Microphone::SpeechRate);
        connect(m_microphone, &Microphone::samples, this, &MicRecognize::onBlock);
    }
    return m_microphone->state() != Microphone::State::None;
}

bool MicRecognize::recordStart(int minSeconds, int silenceTimeout)
{
    // The minimum length and the time-out only matter to a device that ends
    // recordings by itself; this one runs until recordStop().
    Q_UNUSED(minSeconds)
    Q_UNUSED(silenceTimeout)
    if (!openMicrophone() || m_microphone->state() == Microphone::State::Muted)
        return false;
    // Every level counts as sound while capturing.
    m_microphone->setSilenceLevel(0);
    // Cleared before the device starts, so a failed start leaves nothing for Recognize to send.
    m_buffer.clear();
    if (!m_microphone->start())
        return false;
    m_capturing = true;
    return true;
}

bool MicRecognize::recordStop()
{
    // Turned off before the device stops, so onBlock ignores blocks delivered during the stop.
    m_capturing = false;
    if (m_microphone)
        m_microphone->stop();
    return true;
}

void MicRecognize::onBlock(const QList<float> &block)
{
    if (!m_capturing)
        return;
    m_buffer += block;
    emit micLevel(m_microphone->activityLevel());
}

bool MicRecognize::Recognize(const QString &lang, int maxResults)
{
    if (m_buffer.isEmpty() || m_reply)
        return false;

    // Both values go into one arg call, because a percent sequence in the encoded language, such
    // as %26, could be taken for a place marker by a second call.
    QUrl url(speechHost() + QLatin1String(RecognizePath));
    // The service wants these names and this order.
    url.setQuery(QStringLiteral("xjerr=baidu&client=chromium&lang=%1&maxresults=%2")
                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(lang)), QString::number(maxResults)),
                 QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(ContentType));
    m_reply = Net_Data::network()->post(request, zlibStream(wavFile(m_buffer)));
    connect(m_reply, &QNetworkReply::finished, this, &MicRecognize::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MicRecognize::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &MicRecognize::onBodyGrowing);
    // A reply that has already finished may not signal again, so onFinished is queued. If the
    // signal arrives too, the later call finds m_reply null and returns. Queuing also keeps the
    // result from being emitted inside Recognize.
    if (m_reply->isFinished())
        QMetaObject::invokeMethod(this, &MicRecognize::onFinished, Qt::QueuedConnection);
    m_bound.setInterval(Settings::current().speechTimeoutMs);
    m_bound.start();
    return true;
}

void MicRecognize::onBodyGrowing()
{
    if (m_reply && ReplyCap::passed(m_reply, Settings::current().speechMaxBytes))
        fail(QStringLiteral("the speech recogniser's answer is too long"));
}

void MicRecognize::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
        return;
    }
    // The body is read before drop lets go of the reply. Dropping before the emit means a slot may
    // call Recognize again straight away.
    const QByteArray body = reply->readAll();
    drop();
    emit data(QString::fromUtf8(body));
}

void MicRecognize::fail(const QString &message)
{
    // Without an upload in flight there is nothing to report, so a late call stays silent.
    if (!m_reply)
        return;
    drop();
    emit error(message);
}

void MicRecognize::drop()
{
    m_bound.stop();
    if (QNetworkReply *reply = m_reply) {
        // Cleared and disconnected before the abort, since abort makes the reply emit finished,
        // which would otherwise re-enter onFinished and be reported as an error.
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
}

QByteArray MicRecognize::wavFile(const QList<float> &samples, int sampleRate)
{
    // Two bytes per sample: 16000 samples give 32000 data bytes. The RIFF size leaves out its own
    // first 8 bytes, so it is 32036, and the whole file is 32044 bytes.
    const quint32 dataLength = quint32(samples.size()) * 2;
    QByteArray wav;
    wav.reserve(44 + qsizetype(dataLength));
    wav.append("RIFF", 4);
    putLe32(wav, dataLength + 36);
    wav.append("WAVE", 4);
    wav.append("fmt ", 4);
    // Length of the format fields that follow, up to the data tag.
    putLe32(wav, 16);
    putLe16(wav, 1);     // PCM
    putLe16(wav, 1);     // mono
    putLe32(wav, quint32(sampleRate));     // samples per second
    putLe32(wav, quint32(sampleRate) * 2); // bytes per second
    putLe16(wav, 2);     // bytes per frame
    putLe16(wav, 16);    // bits per sample
    wav.append("data", 4);
    putLe32(wav, dataLength);
    for (const float sample : samples) {
        // Held to full scale first, so a device's overshoot cannot wrap
        // around to the opposite sign; NaN becomes silence.
        const float held = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and
        // 0.5 gives 16383.5, cut to 16383.
        putLe16(wav, quint16(qint16(std::trunc(held * 32767.0f))));
    }
    return wav;
}

QByteArray MicRecognize::zlibStream(const QByteArray &data)
{
    // The worst-case size, so one call has room enough. compress2 then overwrites size with the
    // length really used, which the truncate below relies on; a failure returns an empty array.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}
