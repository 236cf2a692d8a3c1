#include "Mine/Show/Show_M_SetInformation.h"

#include "Mine/Face/Face_M_SetInformation.h"
#include "Mine/Show/Show_M_Detail.h"
#include "Mine/Show/Show_M_Set.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

namespace {
constexpr int EntryFromMenu = 1;
}

Show_M_SetInformation::Show_M_SetInformation(RemoveFunction removePrevious, int entryKind, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
    , int_Enter_Type(entryKind)
{
    sprite_SetInformation = new Face_M_SetInformation;
    FunHost(sprite_SetInformation.data(), {FaceEvent::FunExit});
}

void Show_M_SetInformation::FunOpen(const QString &door)
{
    if (door != FaceEvent::FunExit || FunLeaving())
        return;
    // A sibling under the same parent; it removes this screen once its own shows.
    if (int_Enter_Type == EntryFromMenu)
        m_next = new Show_M_Set(FunGuardedRemove(), parent());
    else
        m_next = new Show_M_Detail(FunGuardedRemove(), parent());
}
