/*
 * Hosts the custom-drill editor and answers its exit event with a new drill list controller, built
 * under the same parent and given the function that removes this screen.
 */
#include "MathCount/Show/Show_MC_AddCustom.h"

#include "MathCount/Face/Face_MC_AddCustom.h"
#include "MathCount/Show/Show_MC_Detail.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_MC_AddCustom::Show_MC_AddCustom(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_AddCustom = new Face_MC_AddCustom;
    FunHost(sprite_AddCustom.data(), {FaceEvent::FunExit});
}

void Show_MC_AddCustom::FunOpen(const QString &door)
{
    // An exit while this screen is already leaving would build a second drill list.
    if (door != FaceEvent::FunExit || FunLeaving())
        return;
    m_next = new Show_MC_Detail(FunGuardedRemove(), parent());
}
