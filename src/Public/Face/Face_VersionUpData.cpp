/*
 * Puts up a notice as high as the canvas, with its confirm button placed from the bottom edge, and
 * reports a click on that button. The notice stays until the owner calls FunRemove().
 */
#include "Public/Face/Face_VersionUpData.h"

#include "Platform/SymbolLibrary.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

Face_VersionUpData::Face_VersionUpData(DisplayObject *parent)
    : DisplayObject(parent)
{
}

void Face_VersionUpData::FunShow()
{
    // The empty handler takes the back key away from whatever registered it before; the owner has
    // to register its own again afterwards.
    Ass_Android_Back::FunAss([] {});
    sprite_VersionUpData = SymbolLibrary::instance().create(QStringLiteral("public_VersionUpData"));
    addChild(sprite_VersionUpData);
    if (DisplayObject *back = sprite_VersionUpData->childByName(QStringLiteral("mc_Back")))
        back->setHeight(Var_Basic::Screen_Show_Height);
    if (DisplayObject *yes = sprite_VersionUpData->childByName(QStringLiteral("btn_Yes"))) {
        // On a canvas 1000 high the button's top lands at 925.
        yes->setY(Var_Basic::Screen_Show_Height - ButtonFromBottom);
        yes->addEventListener(EventType::Click, [this](Event &) {
            dispatchEvent(FaceEvent::FunExit);
        }, this);
    }
}

void Face_VersionUpData::FunRemove()
{
    if (!sprite_VersionUpData)
        return;
    if (DisplayObject *yes = sprite_VersionUpData->childByName(QStringLiteral("btn_Yes")))
        yes->removeEventListeners(this);
    sprite_VersionUpData->destroyLater();
    sprite_VersionUpData = nullptr;
}
