/*
 * Hosts the local duel screen and routes its two events to VersusUploadRun, which copies, uploads
 * and handles leaving. The two overrides supply what that base class lacks: the record to send and
 * the owner of its tips.
 */
#include "MathCount/Show/Show_MC_Answer_Against.h"

#include "MathCount/Face/Face_MC_Answer_Against.h"
#include "Public/Face/FaceEvent.h"

Show_MC_Answer_Against::Show_MC_Answer_Against(RemoveFunction removePrevious, QObject *parent)
    : VersusUploadRun(std::move(removePrevious), parent)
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

std::shared_ptr<AgainstResultData> Show_MC_Answer_Against::FunHandedUp() const
{
    // The QPointer is null once the screen is destroyed; FunUpData() then sends nothing.
    return sprite_Answer ? sprite_Answer->obj_Result_Data : nullptr;
}

DisplayObject *Show_MC_Answer_Against::FunTipsOwner() const
{
    return sprite_Answer;
}
