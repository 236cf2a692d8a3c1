/*
 * Hosts the versus list and turns its events into the next controller: the drill list, or the
 * versus run of the kind in MC_AgainstType. The next controller is built under the same parent,
 * receives the function that removes this screen, and is kept in m_next.
 */
#include "MathCount/Show/Show_MC_Against.h"

#include "MathCount/Face/Face_MC_Against.h"
#include "MathCount/Show/Show_MC_Answer_Against.h"
#include "MathCount/Show/Show_MC_Answer_NetAgainst.h"
#include "MathCount/Show/Show_MC_Detail.h"
#include "MathCount/Var_MathCount.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

namespace {
// Values of MC_AgainstType, which starts as 1, so a duel opens when nothing has changed it.
constexpr int LocalDuel = 1;
constexpr int RecordedMatch = 2;
}

const QStringList Show_MC_Against::Doors = {FaceEvent::FunDoPractice, FaceEvent::FunExit};

Show_MC_Against::Show_MC_Against(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_Against = new Face_MC_Against;
    FunHost(sprite_Against.data(), Doors);
}

void Show_MC_Against::FunOpen(const QString &door)
{
    // While the screen being opened loads under the overlay, the list takes
    // no second order.
    if (FunLeaving())
        return;
    if (door == FaceEvent::FunExit)
        m_next = new Show_MC_Detail(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunDoPractice)
        FunDoPractice();
}

void Show_MC_Against::FunDoPractice()
{
    // Read when the order comes, not at construction, so the latest choice counts. A value other
    // than 1 or 2 opens nothing and the list stays.
    if (Var_MathCount::MC_AgainstType == LocalDuel)
        m_next = new Show_MC_Answer_Against(FunGuardedRemove(), parent());
    else if (Var_MathCount::MC_AgainstType == RecordedMatch)
        m_next = new Show_MC_Answer_NetAgainst(FunGuardedRemove(), parent());
}
