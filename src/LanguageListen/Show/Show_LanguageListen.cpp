/*
 * Stores the way out, then hands over to the hub's controller.
 */
#include "LanguageListen/Show/Show_LanguageListen.h"

#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Var_LanguageListen.h"

#include <utility>

Show_LanguageListen::Show_LanguageListen(RemoveFunction removePrevious, NextFaceCallback exitFace, QObject *parent)
    : QObject(parent)
{
    // Set before the hub exists, since the hub ignores an exit while this is empty.
    Var_LanguageListen::fun_Exit_Face = std::move(exitFace);
    new Show_LL_Detail(std::move(removePrevious), parent);
    deleteLater();
}
