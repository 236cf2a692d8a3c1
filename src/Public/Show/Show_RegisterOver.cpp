/*
 * Drives the first-login form from display to hand-over. The form's complete event starts the
 * shared record fetch, and on success FunRemove is passed on for the next screen to call. Code
 * outside this object reaches it through guarded pointers, as FunRemove ends in its own deletion.
 */
#include "Public/Show/Show_RegisterOver.h"

#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_RegisterOver.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Start.h"

#include <utility>

Show_RegisterOver::Show_RegisterOver(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    FunShowRegisterOver();
}

void Show_RegisterOver::FunShowRegisterOver()
{
    sprite_RegisterOver = new Face_RegisterOver;
    Show_Face::FunShow(sprite_RegisterOver, [self = QPointer<Show_RegisterOver>(this)] {
        if (self)
            self->FunRemove();
    });
    sprite_RegisterOver->FunShow();
    sprite_RegisterOver->addEventListener(FaceEvent::FunComplete, [this](Event &) { FunGetStartData(); }, this);
    // The member is emptied before the call, so the previous screen's remove function cannot run
    // twice; it runs after the form is shown.
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

void Show_RegisterOver::FunGetStartData()
{
    // A failed fetch leaves the form as it is: another "完  成" saves again
    // before fetching again.
    Show_Start::FunGetStartData(
        this,
        [self = QPointer<Show_RegisterOver>(this)] {
            if (self)
                self->FunRemove();
        },
        {});
}

void Show_RegisterOver::FunRemove()
{
    ViewKit::FunTakeDown(sprite_RegisterOver, this, &Show_Face::FunRemove);
    deleteLater();
}
