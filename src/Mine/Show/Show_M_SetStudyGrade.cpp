/*
 * Hosts the grade view and leaves the way back to EntryController, which builds the settings menu
 * for kind 1 and otherwise the dashboard.
 */
#include "Mine/Show/Show_M_SetStudyGrade.h"

#include "Mine/Face/Face_M_SetStudyGrade.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_M_SetStudyGrade::Show_M_SetStudyGrade(RemoveFunction removePrevious, int entryKind, QObject *parent)
    : EntryController(std::move(removePrevious), entryKind, parent)
{
    sprite_SetStudyGrade = new Face_M_SetStudyGrade;
    FunHost(sprite_SetStudyGrade.data(), {FaceEvent::FunExit});
}
