/*
 * Builds the help page and gives its back key and top bar button the same way out, the FunExit
 * event, with FunRemove to take the screen down.
 */
#include "DivozOdedur/Face/Face_WK_Help.h"

#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"

Face_WK_Help::Face_WK_Help(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_Help::FunShow()
{
    buildScreen(QStringLiteral("wk_Help"));
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    showTopBar({QStringLiteral("帮助"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });
    layFormBackdrop();
}

void Face_WK_Help::FunRemove()
{
    takeDownScreen();
}
