#include "LanguageListen/Show/Show_LL_Wrong_WordsList.h"

#include "LanguageListen/Face/Face_LL_Wrong_WordsList.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Net/Net_LL_WrongExam.h"
#include "LanguageListen/Show/Show_LL_Detail.h"
#include "LanguageListen/Show/Show_LL_Dictation.h"
#include "LanguageListen/Show/Show_LL_Practice.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

const QStringList Show_LL_Wrong_WordsList::Doors = {
    FaceEvent::FunExit,
    FaceEvent::FunShowPractice,
    FaceEvent::FunShowDictation,
};

Show_LL_Wrong_WordsList::Show_LL_Wrong_WordsList(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    Show_Loading::FunShow(QStringLiteral("加载听写错题数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_LL_Wrong(
        [self = QPointer<Show_LL_Wrong_WordsList>(this)] {
            if (self)
                self->FunShowWrong();
        },
        [self = QPointer<Show_LL_Wrong_WordsList>(this)] {
            if (self)
                self->FunFailure();
        },
        this);
}

RemoveFunction Show_LL_Wrong_WordsList::FunGuardedRemove()
{
    return [self = QPointer<Show_LL_Wrong_WordsList>(this)] {
        if (self)
            self->FunRemove();
    };
}

void Show_LL_Wrong_WordsList::FunShowWrong()
{
    Show_Loading::FunRemove();
    sprite_Wrong = new Face_LL_Wrong_WordsList;
    Show_Face::FunShow(sprite_Wrong, FunGuardedRemove());
    sprite_Wrong->FunShow();
    for (const QString &door : Doors)
        sprite_Wrong->addEventListener(door, [this, door](Event &) { FunOpen(door); }, this);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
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
    new Net_LL_WrongExam(
        [self = QPointer<Show_LL_Wrong_WordsList>(this), door] {
            if (self)
                self->FunRunLoaded(door);
        },
        [self = QPointer<Show_LL_Wrong_WordsList>(this)] {
            // The book stays on show, without a message.
            if (self)
                Show_Loading::FunRemove();
        },
        this);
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

void Show_LL_Wrong_WordsList::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Wrong, this, &Show_Face::FunRemove);
    deleteLater();
}
