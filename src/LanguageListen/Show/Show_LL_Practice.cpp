/*
 * Gives the shared run controller its handwriting screen and starts the sound loading.
 */
#include "LanguageListen/Show/Show_LL_Practice.h"

#include "LanguageListen/Face/Face_LL_Practice.h"

#include <utility>

Show_LL_Practice::Show_LL_Practice(int enterType, RemoveFunction removePrevious, QObject *parent)
    : ListenRunController(enterType, std::move(removePrevious), parent)
{
    FunLoaderSound();
}

// The base calls this only after the loader has answered.
ListenRunScreen *Show_LL_Practice::FunMakeScreen()
{
    return new Face_LL_Practice;
}
