#include "Public/Show/Show_Start.h"

#include "Platform/DisplayObject.h"
#include "Public/Show/Show_Face.h"

Show_Start::Show_Start(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
{
    // Replies are heard again once the start screen is back after a restart.
    Var_Basic::User_HasLoader_InOtherPlace = 0;
    auto *view = new DisplayObject;
    view->setName(QStringLiteral("Face_Start"));
    sprite_Start = view;
    QPointer<Show_Start> self(this);
    Show_Face::FunShow(view, [self] {
        if (self)
            self->FunRemove();
    });
    if (removePrevious)
        removePrevious();
}

void Show_Start::FunRemove()
{
    if (sprite_Start) {
        Show_Face::FunRemove(sprite_Start);
        sprite_Start->destroyLater();
    }
    deleteLater();
}
