/*
 * Tracks the uploads of a versus run. A record waits in m_out until it is answered, and a refused
 * one moves to m_failed for a retry. The base class hears of each start, but of the outcome only
 * when m_out is empty.
 */
#include "MathCount/Show/VersusUploadRun.h"

#include "MathCount/Net/Net_MC_AgainstSituation.h"
#include "MathCount/Show/Show_MC_Against.h"

#include <algorithm>
#include <utility>

VersusUploadRun::VersusUploadRun(RemoveFunction removePrevious, QObject *parent)
    : ResultUploadRun(std::move(removePrevious), parent)
{
}

void VersusUploadRun::FunUpData()
{
    if (const std::shared_ptr<AgainstResultData> record = FunHandedUp())
        FunSend(std::make_shared<AgainstResultData>(*record));
}

void VersusUploadRun::FunUpload()
{
    // Emptied before sending, so a record refused again lands in a fresh list and not in the one
    // being walked.
    const QList<std::shared_ptr<AgainstResultData>> failed = std::exchange(m_failed, {});
    for (const std::shared_ptr<AgainstResultData> &record : failed)
        FunSend(record);
    // The wait gave up on uploads that are still out: wait for them again.
    if (failed.isEmpty() && !m_out.isEmpty())
        FunUploadStarted();
}

void VersusUploadRun::FunSend(const std::shared_ptr<AgainstResultData> &record)
{
    // Listed before the request is built, so that even an immediate answer finds it.
    m_out.append(record);
    FunUploadStarted();
    // The callbacks are stored in the record itself, so capturing the shared pointer would make a
    // cycle that keeps the record alive. The raw pointer is only compared.
    AgainstResultData *sent = record.get();
    record->funsuccess = FunGuarded([this, sent] { FunAnswered(sent, true); });
    record->funfailure = FunGuarded([this, sent] { FunAnswered(sent, false); });
    // No context: an upload that has started ends, and counts the run,
    // whatever the screens do meanwhile.
    new Net_MC_AgainstSituation(record);
}

void VersusUploadRun::FunAnswered(AgainstResultData *sent, bool ok)
{
    const auto at = std::find_if(m_out.begin(), m_out.end(), [sent](const auto &record) { return record.get() == sent; });
    // An answer for a record no longer listed is ignored, so none counts twice.
    if (at == m_out.end())
        return;
    if (!ok)
        m_failed.append(*at);
    // Erasing invalidates the iterator, so the refused record is copied out first.
    m_out.erase(at);
    // With three out and one refused, the first two answers report nothing and the third reports
    // false.
    if (m_out.isEmpty())
        FunUploaded(m_failed.isEmpty());
}

void VersusUploadRun::FunGoBack()
{
    if (m_wentBack)
        return;
    m_wentBack = true;
    new Show_MC_Against(FunGuardedRemove(), parent());
}
