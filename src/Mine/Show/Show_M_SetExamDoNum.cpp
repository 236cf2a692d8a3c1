/*
 * Shows the questions-per-run setting and, on its exit event, the only door it registers, builds a
 * new settings menu that removes this screen once shown.
 */
#include "Mine/Show/Show_M_SetExamDoNum.h"

#include "Mine/Face/Face_M_SetExamDoNum.h"
#include "Mine/Show/Show_M_Set.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_M_SetExamDoNum::Show_M_SetExamDoNum(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_SetExamDoNum = new Face_M_SetExamDoNum;
    FunHost(sprite_SetExamDoNum.data(), {FaceEvent::FunExit});
}

void Show_M_SetExamDoNum::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        new Show_M_Set(FunGuardedRemove(), parent());
}
