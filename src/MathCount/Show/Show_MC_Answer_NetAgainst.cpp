#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"

#include "MathCount/Face/Face_MC_Answer_NetAgainst.h"
#include "MathCount/Net/Net_MC_AgainstList.h"
#include "MathCount/Net/Net_MC_AgainstSituation.h"
#include "MathCount/Show/Show_MC_Against.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <algorithm>
#include <utility>

Show_MC_Answer_NetAgainst::Show_MC_Answer_NetAgainst(RemoveFunction removePrevious, QObject *parent)
    : ResultUploadRun(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("获取对手数据..."));
    new Net_MC_AgainstList(FunGuarded([this] {
                               Show_Loading::FunRemove();
                               FunShowAnswer();
                           }),
                           // The versus list stays as it is and takes orders again.
                           FunGuarded([this] {
                               Show_Loading::FunRemove();
                               deleteLater();
                           }),
                           this);
}

void Show_MC_Answer_NetAgainst::FunShowAnswer()
{
    sprite_Answer = new Face_MC_Answer_NetAgainst;
    FunHost(sprite_Answer.data(), {FaceEvent::FunUpData, FaceEvent::FunExit});
}

void Show_MC_Answer_NetAgainst::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunUpData)
        FunUpData();
    else if (door == FaceEvent::FunExit)
        FunExit();
}

void Show_MC_Answer_NetAgainst::FunUpData()
{
    if (!sprite_Answer || !sprite_Answer->obj_Result_Data)
        return;
    FunSend(std::make_shared<AgainstResultData>(*sprite_Answer->obj_Result_Data));
}

void Show_MC_Answer_NetAgainst::FunUpload()
{
    // A retry sends again each result that was refused, and only those.
    const QList<std::shared_ptr<AgainstResultData>> failed = std::exchange(m_failed, {});
    for (const std::shared_ptr<AgainstResultData> &record : failed)
        FunSend(record);
    // The wait gave up on uploads that are still out: wait for them again.
    if (failed.isEmpty() && !m_out.isEmpty())
        FunUploadStarted();
}

void Show_MC_Answer_NetAgainst::FunSend(const std::shared_ptr<AgainstResultData> &record)
{
    m_out.append(record);
    FunUploadStarted();
    AgainstResultData *sent = record.get();
    record->funsuccess = FunGuarded([this, sent] { FunAnswered(sent, true); });
    record->funfailure = FunGuarded([this, sent] { FunAnswered(sent, false); });
    // No context: an upload that has started ends, and counts the run,
    // whatever the screens do meanwhile.
    new Net_MC_AgainstSituation(record);
}

void Show_MC_Answer_NetAgainst::FunAnswered(AgainstResultData *sent, bool ok)
{
    const auto at = std::find_if(m_out.begin(), m_out.end(), [sent](const auto &record) { return record.get() == sent; });
    if (at == m_out.end())
        return;
    if (!ok)
        m_failed.append(*at);
    m_out.erase(at);
    // Leaving waits for every run's upload, and a refused one of an earlier
    // run is told even when a later one was accepted.
    if (m_out.isEmpty())
        FunUploaded(m_failed.isEmpty());
}

void Show_MC_Answer_NetAgainst::FunGoBack()
{
    if (m_wentBack)
        return;
    m_wentBack = true;
    new Show_MC_Against(FunGuardedRemove(), parent());
}

DisplayObject *Show_MC_Answer_NetAgainst::FunTipsOwner() const
{
    return sprite_Answer;
}
