/*
 * Holds one volume and pushes it through the multimedia plugin to each live attached output, on
 * attaching and on later changes.
 */
#include "Platform/GlobalVolume.h"

#include "Platform/DevicePlugin.h"
#include "Platform/MultimediaBackend.h"

namespace {
MultimediaBackend *backend()
{
    return DevicePlugin::get<MultimediaBackend>(QStringLiteral("quelva_multimedia"));
}
}

GlobalVolume *GlobalVolume::instance()
{
    static GlobalVolume *volume = new GlobalVolume;
    return volume;
}

void GlobalVolume::setVolume(qreal volume)
{
    volume = qBound<qreal>(0, volume, 1);
    // The shift by 1 lets a rounding residue such as 1e-15 match 0, which a purely relative
    // comparison would not.
    if (qFuzzyCompare(volume + 1, m_volume + 1))
        return;
    m_volume = volume;
    // Destroyed outputs have become null entries.
    m_outputs.removeAll(nullptr);
    for (const QPointer<QObject> &out : std::as_const(m_outputs))
        apply(out);
    emit volumeChanged(m_volume);
}

void GlobalVolume::attach(QObject *output)
{
    if (!output)
        return;
    // Attaching again reapplies the volume but adds no second entry.
    apply(output);
    m_outputs.removeAll(nullptr);
    if (!m_outputs.contains(output))
        m_outputs.append(output);
}

void GlobalVolume::apply(QObject *output) const
{
    // Outputs only come from the plugin, so with outputs it is loaded; the
    // volume alone never loads it.
    if (MultimediaBackend *b = backend())
        b->setVolume(output, float(m_volume));
}
