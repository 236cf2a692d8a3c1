#include "LanguageListen/Show/WordsListController.h"

#include "LanguageListen/Face/WordsListScreen.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Show/Show_LL_AddWords.h"
#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Show/Show_LL_Dictation.h"
#include "LanguageListen/Show/Show_LL_Practice.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

const QStringList WordsListController::Doors = {
    FaceEvent::FunExit,
    FaceEvent::FunShowAddWords,
    FaceEvent::FunShowPractice,
    FaceEvent::FunShowDictation,
};

WordsListController::WordsListController(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
}

RemoveFunction WordsListController::FunOwnRemove()
{
    return [self = QPointer<WordsListController>(this)] {
        if (self)
            self->FunRemove();
    };
}

void WordsListController::FunGetData()
{
    Show_Loading::FunShow(QStringLiteral("加载听写题目数据..."));
    // A list in the cache answers before this returns.
    FunLoad(
        [self = QPointer<WordsListController>(this)] {
            if (self)
                self->FunShow();
        },
        [self = QPointer<WordsListController>(this)] {
            if (self)
                self->FunFailure();
        });
}

void WordsListController::FunShow()
{
    Show_Loading::FunRemove();
    sprite_WordsList = FunMakeView();
    Show_Face::FunShow(sprite_WordsList, FunOwnRemove());
    sprite_WordsList->FunShow();
    for (const QString &door : Doors)
        sprite_WordsList->addEventListener(door, [this, door](Event &) { FunOpen(door); }, this);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

void WordsListController::FunFailure()
{
    // The screen left stays on show and in use.
    Show_Loading::FunRemove();
    deleteLater();
}

void WordsListController::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        FunExit();
    else if (door == FaceEvent::FunShowAddWords)
        FunShowAddWords();
    else if (door == FaceEvent::FunShowPractice)
        FunShowPractice();
    else if (door == FaceEvent::FunShowDictation)
        FunShowDictation();
}

// A next controller that is still loading keeps the overlay up; one whose
// load failed has taken it down, and this screen is in use again.
bool WordsListController::FunLeaving() const
{
    return m_next && Show_Loading::isShown();
}

void WordsListController::FunExit()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_Detail(FunOwnRemove(), parent());
}

// The view has stored its taken class words; the add-words screen files
// into the same list.
void WordsListController::FunShowAddWords()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_AddWords(FunOwnRemove(), parent());
}

// The view has filled the run set from the words chosen.
void WordsListController::FunShowPractice()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_Practice(Listen_EnterType::WordList, FunOwnRemove(), parent());
}

// The view has filled the run set from the words chosen.
void WordsListController::FunShowDictation()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_Dictation(Listen_EnterType::WordList, FunOwnRemove(), parent());
}

void WordsListController::FunRemove()
{
    ViewKit::FunTakeDown(sprite_WordsList, this, &Show_Face::FunRemove);
    deleteLater();
}
