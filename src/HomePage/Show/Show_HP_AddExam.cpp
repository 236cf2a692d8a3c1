/*
 * Links a question editor to the request that stores what it produced. The constructor hosts the
 * editor, whose two events arrive in FunOpen: one builds the custom list controller, the other
 * sends the editor's record. The outcome is passed back to the editor, and neither outcome changes
 * the screen here.
 */
#include "HomePage/Show/Show_HP_AddExam.h"

#include "HomePage/Net/Net_HP_AddExam.h"
#include "HomePage/Show/Show_HP_Exercise_Custom.h"
#include "HomePage/Var_HomePage.h"
#include "Language/Face_Language_Add.h"
#include "Language/Var_Language.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

Show_HP_AddExam::Show_HP_AddExam(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    // Set before the editor is built: its constructor takes no argument, so the type must be in
    // place by then.
    Var_Language::L_AddType = Var_HomePage::Exercise_Type;
    sprite_Add = new Face_Language_Add;
    FunHost(sprite_Add.data(), {FaceEvent::FunExit, FaceEvent::FunAddExam});
}

void Show_HP_AddExam::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        FunExit();
    else if (door == FaceEvent::FunAddExam)
        FunAddExam();
}

void Show_HP_AddExam::FunExit()
{
    if (FunLeaving())
        return;
    m_next = new Show_HP_Exercise_Custom(FunGuardedRemove(), parent());
}

void Show_HP_AddExam::FunAddExam()
{
    if (!sprite_Add || !sprite_Add->obj_AddExam)
        return;
    const std::shared_ptr<AddExamRecord> record = sprite_Add->obj_AddExam;
    Show_Loading::FunShow(QStringLiteral("添加题目..."));
    record->funsuccess = FunGuarded([this] { FunAddSuccess(); });
    record->funfailure = FunGuarded([this] { FunAddFailure(); });
    // No context: a store that went out updates the cache whatever the
    // screens do meanwhile.
    new Net_HP_AddExam(record);
}

void Show_HP_AddExam::FunAddSuccess()
{
    Show_Loading::FunRemove();
    // The editor may be gone when the answer arrives; the overlay is taken down in either case.
    if (sprite_Add)
        sprite_Add->FunAddExamSuccess();
}

void Show_HP_AddExam::FunAddFailure()
{
    Show_Loading::FunRemove();
    if (sprite_Add)
        sprite_Add->FunAddExamFailure();
}
