/*
 * Hosts the profile view with exit as its one door; EntryController handles that exit and picks
 * the screen by entryKind.
 */
#include "Mine/Show/Show_M_SetInformation.h"

#include "Mine/Face/Face_M_SetInformation.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_M_SetInformation::Show_M_SetInformation(RemoveFunction removePrevious, int entryKind, QObject *parent)
    : EntryController(std::move(removePrevious), entryKind, parent)
{
    sprite_SetInformation = new Face_M_SetInformation;
    FunHost(sprite_SetInformation.data(), {FaceEvent::FunExit});
}
