#include "Mine/Show/EntryController.h"

#include "Mine/Show/Show_M_Detail.h"
#include "Mine/Show/Show_M_Set.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

EntryController::EntryController(RemoveFunction removePrevious, int entryKind, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
    , int_Enter_Type(entryKind)
{
}

void EntryController::FunOpen(const QString &door)
{
    if (door != FaceEvent::FunExit || FunLeaving())
        return;
    // A sibling under the same parent; it removes this screen once its own shows.
    if (int_Enter_Type == EntryFromSettings)
        m_next = new Show_M_Set(FunGuardedRemove(), parent());
    else
        m_next = new Show_M_Detail(FunGuardedRemove(), parent());
}
