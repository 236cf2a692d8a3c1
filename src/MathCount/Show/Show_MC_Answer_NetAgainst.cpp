/*
 * Loads the opponents first and builds the match screen only when they have arrived, so
 * sprite_Answer is null until then. After that the screen's events go to VersusUploadRun, which
 * uploads the results and handles leaving.
 */
#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"

#include "MathCount/Face/Face_MC_Answer_NetAgainst.h"
#include "MathCount/Net/Net_MC_AgainstList.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

Show_MC_Answer_NetAgainst::Show_MC_Answer_NetAgainst(RemoveFunction removePrevious, QObject *parent)
    : VersusUploadRun(std::move(removePrevious), parent)
{
    // Shown before the request is built, so that either callback finds an overlay to remove,
    // however early it runs.
    Show_Loading::FunShow(QStringLiteral("获取对手数据..."));
    new Net_MC_AgainstList(FunGuarded([this] {
                               Show_Loading::FunRemove();
                               FunShowAnswer();
                           }),
                           // The versus list stays as it is and takes orders again.
                           FunGuarded([this] {
                               Show_Loading::FunRemove();
                               // The deferred deletion keeps this object alive until the callback
                               // has returned.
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

std::shared_ptr<AgainstResultData> Show_MC_Answer_NetAgainst::FunHandedUp() const
{
    // Null before the opponents have loaded and after the screen is destroyed; FunUpData() then
    // sends nothing.
    return sprite_Answer ? sprite_Answer->obj_Result_Data : nullptr;
}

DisplayObject *Show_MC_Answer_NetAgainst::FunTipsOwner() const
{
    return sprite_Answer;
}
