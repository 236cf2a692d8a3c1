#include "MathCount/Show/Show_MC_Answer_Against.h"

#include "MathCount/Face/Face_MC_Answer_Against.h"
#include "MathCount/Net/Net_MC_AgainstSituation.h"
#include "MathCount/Show/Show_MC_Against.h"
#include "Public/Face/FaceEvent.h"

Show_MC_Answer_Against::Show_MC_Answer_Against(RemoveFunction removePrevious, QObject *parent)
    : ResultUploadRun(std::move(removePrevious), parent)
{
    int_HasUp_AnswerResult = 0;
    sprite_Answer = new Face_MC_Answer_Against;
    FunHost(sprite_Answer.data(), {FaceEvent::FunUpData, FaceEvent::FunExit});
}

void Show_MC_Answer_Against::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunUpData)
        FunUpData();
    else if (door == FaceEvent::FunExit)
        FunExit();
}

void Show_MC_Answer_Against::FunUpData()
{
    if (!sprite_Answer || !sprite_Answer->obj_Result_Data)
        return;
    m_sent = std::make_shared<AgainstResultData>(*sprite_Answer->obj_Result_Data);
    FunUpload();
}

void Show_MC_Answer_Against::FunUpload()
{
    if (!m_sent)
        return;
    FunUploadStarted();
    m_sent->funsuccess = FunGuarded([this] { FunUploaded(true); });
    m_sent->funfailure = FunGuarded([this] { FunUploaded(false); });
    // No context: an upload that has started ends, and counts the run,
    // whatever the screens do meanwhile.
    new Net_MC_AgainstSituation(m_sent);
}

void Show_MC_Answer_Against::FunGoBack()
{
    if (m_wentBack)
        return;
    m_wentBack = true;
    new Show_MC_Against(FunGuardedRemove(), parent());
}

DisplayObject *Show_MC_Answer_Against::FunTipsOwner() const
{
    return sprite_Answer;
}
