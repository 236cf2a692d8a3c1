/*
 * Puts one address text on the screen and on the clipboard in a single call. FunShow clears an
 * overlay still standing before it builds the new one, so it can be called again with another
 * address, and str_FileAddress keeps the last text after FunRemove.
 */
#include "DivozOdedur/Face/Face_WK_PrintFileAddress.h"

#include "Platform/Clipboard.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Var/Var_Basic.h"

Face_WK_PrintFileAddress::Face_WK_PrintFileAddress(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PrintFileAddress::FunShow(const QString &address)
{
    FunRemove();
    str_FileAddress = address;
    const double height = Var_Basic::Screen_Show_Height;
    sprite_Address = buildScreen(QStringLiteral("wk_ShowFileAddress"));
    if (DisplayObject *back = part(QStringLiteral("mc_Back")))
        back->setHeight(height);
    // Centred by its top edge: a panel 300 high on a screen 800 high goes to y 250.
    if (DisplayObject *panel = part(QStringLiteral("mc_Show")))
        panel->setY((height - panel->height()) / 2);
    Ass_Text::FunAss(part<TextField>(QStringLiteral("mc_Show.txt_Address")), str_FileAddress);
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    Clipboard::instance()->setText(str_FileAddress);
    if (DisplayObject *yes = part(QStringLiteral("mc_Show.btn_Yes")))
        yes->addEventListener(EventType::Click, [this](Event &) { dispatchEvent(FaceEvent::FunExit); }, this);
}

void Face_WK_PrintFileAddress::FunRemove()
{
    if (!sprite_Address)
        return;
    // The button is found through the screen, so this comes before takeDownScreen().
    if (DisplayObject *yes = part(QStringLiteral("mc_Show.btn_Yes")))
        yes->removeEventListeners(this);
    takeDownScreen();
    sprite_Address = nullptr;
}
