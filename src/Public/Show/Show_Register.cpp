#include "Public/Show/Show_Register.h"

#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Register.h"
#include "Public/Local/Local_Save_UserLister.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_RegisterOver.h"
#include "Public/Show/Show_Start.h"

#include <utility>

Show_Register::Show_Register(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    sprite_Register = new Face_Register;
    Show_Face::FunShow(sprite_Register, FunGuardedRemove());
    sprite_Register->FunShow();
    sprite_Register->addEventListener(FaceEvent::FunExit, [this](Event &) { FunExit(); }, this);
    sprite_Register->addEventListener(FaceEvent::FunRegister, [this](Event &) { FunRegister(); }, this);
    const RemoveFunction remove = std::exchange(fun_Remove, RemoveFunction());
    if (remove)
        remove();
}

RemoveFunction Show_Register::FunGuardedRemove()
{
    return [self = QPointer<Show_Register>(this)] {
        if (self)
            self->FunRemove();
    };
}

void Show_Register::FunExit()
{
    FunStopListening();
    // Siblings under the shell, so a restart takes them with it.
    new Show_Start(FunGuardedRemove(), parent());
}

void Show_Register::FunRegister()
{
    FunStopListening();
    Local_Save_UserLister();
    new Show_RegisterOver(FunGuardedRemove(), parent());
}

void Show_Register::FunStopListening()
{
    // The screen stays on show until the next one is up; a second back key
    // or tap meanwhile must not build a second next screen.
    if (sprite_Register)
        sprite_Register->removeEventListeners(this);
}

void Show_Register::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Register, this, &Show_Face::FunRemove);
    deleteLater();
}
