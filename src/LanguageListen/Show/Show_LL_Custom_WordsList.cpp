/*
 * Supplies the custom list's loader and view to the base controller, which does the loading,
 * showing and routing.
 */
#include "LanguageListen/Show/Show_LL_Custom_WordsList.h"

#include "LanguageListen/Face/Face_LL_Custom_WordsList.h"
#include "LanguageListen/Net/Net_LL_CustomExan.h"
#include "LanguageListen/Var_LanguageListen.h"

#include <utility>

Show_LL_Custom_WordsList::Show_LL_Custom_WordsList(RemoveFunction removePrevious, QObject *parent)
    : WordsListController(std::move(removePrevious), parent)
{
    // A cached list answers inside this call, so FunMakeView may run before the constructor
    // returns; keep this last.
    FunGetData();
}

void Show_LL_Custom_WordsList::FunLoad(Callback success, Callback failure)
{
    new Net_LL_CustomExan(Var_LanguageListen::LL_ShowCustom, std::move(success), std::move(failure), this);
}

WordsListScreen *Show_LL_Custom_WordsList::FunMakeView()
{
    return new Face_LL_Custom_WordsList;
}
