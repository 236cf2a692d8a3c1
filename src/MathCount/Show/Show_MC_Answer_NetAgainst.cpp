#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"

#include "MathCount/Face/Face_MC_Answer_NetAgainst.h"
#include "MathCount/Net/Net_MC_AgainstList.h"
#include "MathCount/Net/Net_MC_AgainstSituation.h"
#include "MathCount/Show/Show_MC_Against.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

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
    m_record = std::make_shared<AgainstResultData>(*sprite_Answer->obj_Result_Data);
    FunUpload();
}

void Show_MC_Answer_NetAgainst::FunUpload()
{
    if (!m_record)
        return;
    FunUploadStarted();
    m_record->funsuccess = FunGuarded([this] { FunUploaded(true); });
    m_record->funfailure = FunGuarded([this] { FunUploaded(false); });
    // No context: an upload that has started ends, and counts the run,
    // whatever the screens do meanwhile.
    new Net_MC_AgainstSituation(m_record);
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
