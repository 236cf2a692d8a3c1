/*
 * Shows the settings menu and replaces it with the screen whose event the view sends. Each branch
 * of FunOpen builds a controller under this one's parent and passes on the guarded remove
 * function, so the menu stays until its successor is up. Signing out is the one door that changes
 * stored state first.
 */
#include "Mine/Show/Show_M_Set.h"

#include "Mine/Face/Face_M_Set.h"
#include "Mine/Show/Show_M_ChangeUserName.h"
#include "Mine/Show/Show_M_Detail.h"
#include "Mine/Show/Show_M_SetExamDoNum.h"
#include "Mine/Show/Show_M_SetInformation.h"
#include "Mine/Show/Show_M_SetPassword.h"
#include "Mine/Show/Show_M_SetStudyGrade.h"
#include "Mine/Show/Show_M_SetSystem.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Show/Show_Start.h"

#include <utility>

const QStringList Show_M_Set::Doors = {
    FaceEvent::FunExit,           FaceEvent::FunSetInformation, FaceEvent::FunSetPassword,
    FaceEvent::FunSetStudyBook,   FaceEvent::FunSetExamDoNum,   FaceEvent::FunShowChangeUserName,
    FaceEvent::FunSetSystem,      FaceEvent::FunCancellation,
};

Show_M_Set::Show_M_Set(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_Set = new Face_M_Set;
    FunHost(sprite_Set.data(), Doors);
}

void Show_M_Set::FunSignOut()
{
    Var_Basic::Login_Type = 0;
    // The accounts stay listed, only their type is cleared. Both bounds count: with 3 accounts
    // claimed but 2 types held, indices 0 and 1 are cleared and nothing past the end is touched.
    for (int i = 0; i < Var_Basic::User_Lister_Num && i < Var_Basic::User_Lister_Type.size(); ++i)
        Var_Basic::User_Lister_Type[i] = 0;
    // Saved after the clearing, so that the file carries the zeroed types.
    Local_Save_UserLister();
}

void Show_M_Set::FunOpen(const QString &door)
{
    // While the next screen loads under the overlay the menu takes no order.
    if (Show_Loading::isShown())
        return;
    if (door == FaceEvent::FunExit)
        new Show_M_Detail(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunSetInformation)
        new Show_M_SetInformation(FunGuardedRemove(), EntryController::EntryFromSettings, parent());
    else if (door == FaceEvent::FunSetPassword)
        new Show_M_SetPassword(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunSetStudyBook)
        new Show_M_SetStudyGrade(FunGuardedRemove(), EntryController::EntryFromSettings, parent());
    else if (door == FaceEvent::FunSetExamDoNum)
        new Show_M_SetExamDoNum(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowChangeUserName)
        new Show_M_ChangeUserName(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunSetSystem)
        new Show_M_SetSystem(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunCancellation) {
        // Signs out before the start screen is built, so its constructor already finds login type
        // 0.
        FunSignOut();
        new Show_Start(FunGuardedRemove(), parent());
    }
}
