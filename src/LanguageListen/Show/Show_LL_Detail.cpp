#include "LanguageListen/Show/Show_LL_Detail.h"

#include "LanguageListen/Face/Face_LL_Detail.h"
#include "LanguageListen/ListenEnterType.h"
#include "LanguageListen/Net/Net_LL_CourseExan.h"
#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Net/Net_LL_ReviewExam.h"
#include "LanguageListen/Show/Show_LL_AddWords.h"
#include "LanguageListen/Show/Show_LL_Course_WordsList.h"
#include "LanguageListen/Show/Show_LL_Custom_WordsList.h"
#include "LanguageListen/Show/Show_LL_Practice.h"
#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "LanguageListen/Show/Show_LL_Wrong_WordsList.h"
#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
constexpr int FromCourse = 1;
constexpr int FromCustom = 2;
}

const QStringList Show_LL_Detail::Doors = {
    FaceEvent::FunExit,       FaceEvent::FunShowCourse, FaceEvent::FunShowCustom,
    FaceEvent::FunShowWrongWords, FaceEvent::FunShowUnit, FaceEvent::FunShowAddCustomOver,
};

Show_LL_Detail::Show_LL_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("加载听写列表数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_LL_Detail(FunGuarded([this] { FunShowDetail(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_LL_Detail::FunShowDetail()
{
    Show_Loading::FunRemove();
    sprite_Detail = new Face_LL_Detail;
    FunHost(sprite_Detail.data(), Doors);
    new Net_LL_Wrong({}, {});
}

void Show_LL_Detail::FunFailure()
{
    // The screen left stays on show and in use, without a message.
    Show_Loading::FunRemove();
    deleteLater();
}

void Show_LL_Detail::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        FunExit();
    else if (door == FaceEvent::FunShowCourse)
        FunShowCourse();
    else if (door == FaceEvent::FunShowCustom)
        FunShowCustom();
    else if (door == FaceEvent::FunShowWrongWords)
        FunShowWrongWords();
    else if (door == FaceEvent::FunShowUnit)
        FunShowUnit();
    else if (door == FaceEvent::FunShowAddCustomOver)
        FunShowAddCustomOver();
}

void Show_LL_Detail::FunExit()
{
    // While the way back loads under the overlay a second exit is ignored.
    if (Show_Loading::isShown() || !Var_LanguageListen::fun_Exit_Face)
        return;
    Var_LanguageListen::fun_Exit_Face(FunGuardedRemove());
}

void Show_LL_Detail::FunShowCourse()
{
    Var_LanguageListen::LL_ShowStart_Type = FromCourse;
    new Show_LL_Course_WordsList(FunGuardedRemove(), parent());
}

void Show_LL_Detail::FunShowCustom()
{
    Var_LanguageListen::LL_ShowStart_Type = FromCustom;
    new Show_LL_Custom_WordsList(FunGuardedRemove(), parent());
}

void Show_LL_Detail::FunShowWrongWords()
{
    new Show_LL_Wrong_WordsList(FunGuardedRemove(), parent());
}

void Show_LL_Detail::FunShowUnit()
{
    // One review at a time: the overlay is up until it has answered.
    if (Show_Loading::isShown())
        return;
    Show_Loading::FunShow(QStringLiteral("加载题目数据..."));
    FunLoadUnitCourse(Var_LanguageListen::LL_ShowUnit, 0);
}

// The review's upload writes into and counts every lesson of the unit, so
// each is loaded before the batch is asked for.
void Show_LL_Detail::FunLoadUnitCourse(int unit, int course)
{
    if (course >= Var_LanguageListen::LL_Unit_CourseNum.value(unit)) {
        FunGetReview();
        return;
    }
    // A loaded lesson answers before the constructor returns; a unit holds
    // few lessons.
    new Net_LL_CourseExan(unit, course, FunGuarded([this, unit, course] { FunLoadUnitCourse(unit, course + 1); }),
                          FunGuarded([this] { FunReviewFailed(); }), this);
}

void Show_LL_Detail::FunGetReview()
{
    new Net_LL_ReviewExam(FunGuarded([this] {
                              if (Var_LanguageListen::LL_Exam_Num <= 0) {
                                  FunReviewFailed();
                                  return;
                              }
                              Show_Loading::FunRemove();
                              new Show_LL_Practice(Listen_EnterType::UnitReview, FunGuardedRemove(), parent());
                          }),
                          FunGuarded([this] { FunReviewFailed(); }), this);
}

void Show_LL_Detail::FunReviewFailed()
{
    Show_Loading::FunRemove();
    if (sprite_Detail)
        sprite_Detail->FunShowTips({}, QStringLiteral("提取数据失败，请重新提取。"));
}

// The hub has made the new list the open one (LL_ShowCustom); adding to
// it, or leaving, ends on that list.
void Show_LL_Detail::FunShowAddCustomOver()
{
    Var_LanguageListen::LL_ShowStart_Type = FromCustom;
    new Show_LL_AddWords(FunGuardedRemove(), parent());
}
