#include "Mine/Show/Show_M_ChangeUserName.h"

#include "Mine/Face/Face_M_ChangeUserName.h"
#include "Mine/Show/Show_M_Set.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_M_ChangeUserName::Show_M_ChangeUserName(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_ChangeUserName = new Face_M_ChangeUserName;
    FunHost(sprite_ChangeUserName.data(), {FaceEvent::FunExit});
}

void Show_M_ChangeUserName::FunOpen(const QString &door)
{
    if (door != FaceEvent::FunExit || !sprite_ChangeUserName)
        return;
    // The screen stays on show until the menu is up; a second back key
    // meanwhile must not build a second menu.
    sprite_ChangeUserName->removeEventListeners(this);
    new Show_M_Set(FunGuardedRemove(), parent());
}
