/*
 * Puts the add-words screen on show, then removes the previous one, and on exit opens a list
 * controller that is handed this controller's own remove function. This screen stays up until that
 * function is called, so FunExit can run more than once.
 */
#include "LanguageListen/Show/Show_LL_AddWords.h"

#include "LanguageListen/Face/Face_LL_AddWords.h"
#include "LanguageListen/Show/Show_LL_Course_WordsList.h"
#include "LanguageListen/Show/Show_LL_Custom_WordsList.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

namespace {
constexpr int FromCourse = 1;
}

Show_LL_AddWords::Show_LL_AddWords(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
{
    sprite_AddWords = new Face_LL_AddWords;
    Show_Face::FunShow(sprite_AddWords, FunGuardedRemove());
    sprite_AddWords->FunShow();
    sprite_AddWords->addEventListener(FaceEvent::FunExit, [this](Event &) { FunExit(); }, this);
    if (removePrevious)
        removePrevious();
}

RemoveFunction Show_LL_AddWords::FunGuardedRemove()
{
    // The QPointer turns a call made after this controller is gone into a no-op.
    return [self = QPointer<Show_LL_AddWords>(this)] {
        if (self)
            self->FunRemove();
    };
}

void Show_LL_AddWords::FunExit()
{
    // A list still loading keeps the overlay up; one whose load failed has
    // taken it down, and this screen is in use again.
    if (m_next && Show_Loading::isShown())
        return;
    // The list belongs to parent(), not to this controller, because it must outlive the
    // deleteLater() in FunRemove.
    if (Var_LanguageListen::LL_ShowStart_Type == FromCourse)
        m_next = new Show_LL_Course_WordsList(FunGuardedRemove(), parent());
    else
        m_next = new Show_LL_Custom_WordsList(FunGuardedRemove(), parent());
}

void Show_LL_AddWords::FunRemove()
{
    ViewKit::FunTakeDown(sprite_AddWords, this, &Show_Face::FunRemove);
    deleteLater();
}
