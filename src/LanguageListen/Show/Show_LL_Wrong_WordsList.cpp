#include "LanguageListen/Show/Show_LL_Wrong_WordsList.h"

#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Net/Net_LL_WrongExam.h"
#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Show/Show_LL_Dictation.h"
#include "LanguageListen/Show/Show_LL_Practice.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

const QStringList Show_LL_Wrong_WordsList::Doors = {
    FaceEvent::FunExit,
    FaceEvent::FunShowPractice,
    FaceEvent::FunShowDictation,
};

Show_LL_Wrong_WordsList::Show_LL_Wrong_WordsList(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("加载听写错题数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_LL_Wrong(FunGuarded([this] { FunShowWrong(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_LL_Wrong_WordsList::FunShowWrong()
{
    Show_Loading::FunRemove();
    sprite_Wrong = new Face_LL_Wrong_WordsList;
    FunHost(sprite_Wrong.data(), Doors);
}

void Show_LL_Wrong_WordsList::FunFailure()
{
    // The screen left stays on show and in use, without a message.
    Show_Loading::FunRemove();
    deleteLater();
}

void Show_LL_Wrong_WordsList::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        FunExit();
    else if (door == FaceEvent::FunShowPractice || door == FaceEvent::FunShowDictation)
        FunShowRun(door);
}

void Show_LL_Wrong_WordsList::FunShowRun(const QString &door)
{
    // One batch at a time: the overlay is up until it has answered.
    if (Show_Loading::isShown())
        return;
    Show_Loading::FunShow(QStringLiteral("加载题目数据..."));
    // On failure the book stays on show, without a message.
    new Net_LL_WrongExam(FunGuarded([this, door] { FunRunLoaded(door); }),
                         FunGuarded([] { Show_Loading::FunRemove(); }), this);
}

void Show_LL_Wrong_WordsList::FunRunLoaded(const QString &door)
{
    Show_Loading::FunRemove();
    // A batch without items would start a run with nothing to ask.
    if (Var_LanguageListen::LL_Exam_Num <= 0) {
        if (sprite_Wrong)
            sprite_Wrong->FunShowTips({}, QStringLiteral("提取数据失败，请重新提取。"));
        return;
    }
    if (door == FaceEvent::FunShowPractice)
        new Show_LL_Practice(Listen_EnterType::WrongBook, FunGuardedRemove(), parent());
    else
        new Show_LL_Dictation(Listen_EnterType::WrongBook, FunGuardedRemove(), parent());
}

void Show_LL_Wrong_WordsList::FunExit()
{
    // While the hub loads under the overlay a second exit is ignored.
    if (Show_Loading::isShown())
        return;
    new Show_LL_Detail(FunGuardedRemove(), parent());
}
