#include "Platform/GlobalVolume.h"

#include <QAudioOutput>

GlobalVolume *GlobalVolume::instance()
{
    static GlobalVolume *volume = new GlobalVolume;
    return volume;
}

void GlobalVolume::setVolume(qreal volume)
{
    volume = qBound<qreal>(0, volume, 1);
    if (qFuzzyCompare(volume + 1, m_volume + 1))
        return;
    m_volume = volume;
    m_outputs.removeAll(nullptr);
    for (const QPointer<QAudioOutput> &out : std::as_const(m_outputs))
        out->setVolume(float(m_volume));
    emit volumeChanged(m_volume);
}

void GlobalVolume::attach(QAudioOutput *output)
{
    if (!output)
        return;
    output->setVolume(float(m_volume));
    m_outputs.removeAll(nullptr);
    if (!m_outputs.contains(output))
        m_outputs.append(output);
}
