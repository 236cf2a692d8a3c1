#include "Public/Ass/Ass_KnnSound.h"

#include "Platform/Clock.h"
#include "Platform/Microphone.h"

namespace {
constexpr int Gain = 100;
// A level no input rises above.
constexpr int Deaf = 100;
constexpr int StopTimeoutMs = 10;
} // namespace

Ass_KnnSound::Ass_KnnSound(QObject *parent) : QObject(parent) {}

Ass_KnnSound::~Ass_KnnSound() = default;

bool Ass_KnnSound::recordStart(int level, int span, int fire)
{
    // A stopped detector has let its microphone go for good.
    if (m_stopped)
        return false;
    m_span = span;
    m_fire = fire;
    if (!m_microphone) {
        m_microphone = Microphone::take(this);
        m_microphone->setGain(Gain);
        m_microphone->setRate(Microphone::SoundRate);
        connect(m_microphone, &Microphone::soundStart, this, &Ass_KnnSound::onSoundStart);
        connect(m_microphone, &Microphone::soundEnd, this, &Ass_KnnSound::onSoundEnd);
    }
    m_microphone->setSilenceLevel(level, span);
    // The microphone keeps capturing; only its activity reports are heard.
    if (!m_microphone->start())
        return false;
    m_started = true;
    return true;
}

bool Ass_KnnSound::MicrophonePause()
{
    if (m_microphone)
        m_microphone->setSilenceLevel(Deaf, m_span);
    return true;
}

bool Ass_KnnSound::MicrophoneRestart(int level, int span, int fire)
{
    if (!m_started)
        return recordStart(level, span, fire);
    if (m_stopped || !m_microphone)
        return false;
    m_microphone->setSilenceLevel(level, m_span);
    return true;
}

bool Ass_KnnSound::recordStop()
{
    m_stopped = true;
    m_inSound = false;
    if (Microphone *microphone = m_microphone) {
        m_microphone = nullptr;
        disconnect(microphone, nullptr, this, nullptr);
        microphone->setSilenceLevel(Deaf, StopTimeoutMs);
        microphone->stop();
        // recordStop may come from a handler of this microphone's report.
        microphone->deleteLater();
    }
    return true;
}

void Ass_KnnSound::onSoundStart()
{
    m_inSound = true;
    m_soundAt = Clock::instance()->getTimer();
}

void Ass_KnnSound::onSoundEnd()
{
    if (!m_inSound)
        return;
    m_inSound = false;
    // The end comes after the span of silence, so d is the sound plus the span.
    const qint64 d = Clock::since(m_soundAt);
    QString knocks;
    if (d < qint64(m_span) + m_fire)
        knocks = QStringLiteral("1,");
    else if (d < qint64(m_span) + 2 * qint64(m_fire))
        knocks = QStringLiteral("2,");
    else
        return;
    emit complete(knocks + QString::number(d));
}
