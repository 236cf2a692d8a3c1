#include "LanguageListen/Show/WordsListController.h"

#include "LanguageListen/Face/WordsListScreen.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Show/Show_LL_AddWords.h"
#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Show/Show_LL_Dictation.h"
#include "LanguageListen/Show/Show_LL_Practice.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

const QStringList WordsListController::Doors = {
    FaceEvent::FunExit,
    FaceEvent::FunShowAddWords,
    FaceEvent::FunShowPractice,
    FaceEvent::FunShowDictation,
};

WordsListController::WordsListController(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}

void WordsListController::FunGetData()
{
    Show_Loading::FunShow(QStringLiteral("加载听写题目数据..."));
    // A list in the cache answers before this returns.
    FunLoad(FunGuarded([this] { FunShow(); }), FunGuarded([this] { FunFailure(); }));
}

void WordsListController::FunShow()
{
    Show_Loading::FunRemove();
    sprite_WordsList = FunMakeView();
    FunHost(sprite_WordsList.data(), Doors);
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

void WordsListController::FunExit()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_Detail(FunGuardedRemove(), parent());
}

// The view has stored its taken class words; the add-words screen files
// into the same list.
void WordsListController::FunShowAddWords()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_AddWords(FunGuardedRemove(), parent());
}

// The view has filled the run set from the words chosen.
void WordsListController::FunShowPractice()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_Practice(Listen_EnterType::WordList, FunGuardedRemove(), parent());
}

// The view has filled the run set from the words chosen.
void WordsListController::FunShowDictation()
{
    if (FunLeaving())
        return;
    m_next = new Show_LL_Dictation(Listen_EnterType::WordList, FunGuardedRemove(), parent());
}
