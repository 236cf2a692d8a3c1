#include "Mine/Show/Show_M_SetPassword.h"

#include "Mine/Face/Face_M_SetPassword.h"
#include "Mine/Show/Show_M_Set.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_M_SetPassword::Show_M_SetPassword(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_SetPassword = new Face_M_SetPassword;
    FunHost(sprite_SetPassword.data(), {FaceEvent::FunExit});
}

void Show_M_SetPassword::FunOpen(const QString &door)
{
    if (door != FaceEvent::FunExit || !sprite_SetPassword)
        return;
    // The screen stays on show until the menu is up; a second back key
    // meanwhile must not build a second menu.
    sprite_SetPassword->removeEventListeners(this);
    new Show_M_Set(FunGuardedRemove(), parent());
}
