/*
 * Hosts the registration view and listens for its exit event alone, which leads to a new overview.
 */
#include "DivozOdedur/Show/Show_WK_ExamHandle.h"

#include "DivozOdedur/Face/Face_WK_ExamHandle.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_WK_ExamHandle::Show_WK_ExamHandle(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_ExamHandle = new Face_WK_ExamHandle;
    FunHost(sprite_ExamHandle.data(), {FaceEvent::FunExit});
}

void Show_WK_ExamHandle::FunOpen(const QString &door)
{
    // The FunLeaving check comes before the build, so no overview is made while it reports true.
    if (door == FaceEvent::FunExit && !FunLeaving())
        m_next = new Show_WK_Detail(FunGuardedRemove(), parent());
}
