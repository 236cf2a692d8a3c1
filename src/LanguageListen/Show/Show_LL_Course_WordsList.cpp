/*
 * Supplies the lesson's loader and view to the base controller, which runs the load, hosts the
 * view and routes its events.
 */
#include "LanguageListen/Show/Show_LL_Course_WordsList.h"

#include "LanguageListen/Face/Face_LL_Course_WordsList.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Var_LanguageListen.h"

#include <utility>

Show_LL_Course_WordsList::Show_LL_Course_WordsList(RemoveFunction removePrevious, QObject *parent)
    : WordsListController(std::move(removePrevious), parent)
{
    // Called here and not in the base constructor, where the virtual FunLoad could not reach this
    // override.
    FunGetData();
}

void Show_LL_Course_WordsList::FunLoad(Callback success, Callback failure)
{
    using V = Var_LanguageListen;
    new Net_LL_CourseExan(V::LL_ShowUnit, V::LL_ShowCourse, std::move(success), std::move(failure), this);
}

WordsListScreen *Show_LL_Course_WordsList::FunMakeView()
{
    return new Face_LL_Course_WordsList;
}
