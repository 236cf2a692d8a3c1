/*
 * Hosts the sound settings view and, when it raises FunExit, starts the settings menu under the
 * same parent, handing it the function that removes this screen.
 */
#include "Mine/Show/Show_M_SetSystem.h"

#include "Mine/Face/Face_M_SetSystem.h"
#include "Mine/Show/Show_M_Set.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_M_SetSystem::Show_M_SetSystem(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_SetSystem = new Face_M_SetSystem;
    FunHost(sprite_SetSystem.data(), {FaceEvent::FunExit});
}

void Show_M_SetSystem::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        new Show_M_Set(FunGuardedRemove(), parent());
}
