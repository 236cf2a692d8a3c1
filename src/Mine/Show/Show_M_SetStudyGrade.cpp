#include "Mine/Show/Show_M_SetStudyGrade.h"

#include "Mine/Face/Face_M_SetStudyGrade.h"
#include "Mine/Show/Show_M_Detail.h"
#include "Mine/Show/Show_M_Set.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

namespace {
constexpr int EntryFromMenu = 1;
}

Show_M_SetStudyGrade::Show_M_SetStudyGrade(RemoveFunction removePrevious, int entryKind, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
    , int_Enter_Type(entryKind)
{
    sprite_SetStudyGrade = new Face_M_SetStudyGrade;
    FunHost(sprite_SetStudyGrade.data(), {FaceEvent::FunExit});
}

void Show_M_SetStudyGrade::FunOpen(const QString &door)
{
    if (door != FaceEvent::FunExit || FunLeaving())
        return;
    // A sibling under the same parent; it removes this screen once its own shows.
    if (int_Enter_Type == EntryFromMenu)
        m_next = new Show_M_Set(FunGuardedRemove(), parent());
    else
        m_next = new Show_M_Detail(FunGuardedRemove(), parent());
}
