/*
 * Gives the shared run controller its paper dictation screen.
 */
#include "LanguageListen/Show/Show_LL_Dictation.h"

#include "LanguageListen/Face/Face_LL_Dictation.h"

#include <utility>

Show_LL_Dictation::Show_LL_Dictation(int enterType, RemoveFunction removePrevious, QObject *parent)
    : ListenRunController(enterType, std::move(removePrevious), parent)
{
    // Started here because virtual calls made in the base constructor would miss this class's
    // overrides.
    FunLoaderSound();
}

ListenRunScreen *Show_LL_Dictation::FunMakeScreen()
{
    return new Face_LL_Dictation;
}
