#include "MathCount/Show/Show_MC_Detail.h"

#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Net/Net_MC_CustomExam.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Net/Net_MC_Exam.h"
#include "MathCount/Show/Show_MC_Answer.h"
#include "MathCount/Var_MathCount.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
constexpr int FromUnit = 1;
constexpr int FromCustom = 2;
}

const QStringList Show_MC_Detail::Doors = {
    FaceEvent::FunDoPractice, FaceEvent::FunDoCustom, FaceEvent::FunAddCustom,
    FaceEvent::FunShowAgainst, FaceEvent::FunExit,
};

Show_MC_Detail::Show_MC_Detail(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    Show_Loading::FunShow(QStringLiteral("加载口算界面数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_MC_Detail(
        [self = QPointer<Show_MC_Detail>(this)] {
            if (self)
                self->FunShowDetail();
        },
        [self = QPointer<Show_MC_Detail>(this)] {
            if (self)
                self->FunFailure();
        },
        this);
}

RemoveFunction Show_MC_Detail::FunGuardedRemove()
{
    return [self = QPointer<Show_MC_Detail>(this)] {
        if (self)
            self->FunRemove();
    };
}

void Show_MC_Detail::FunShowDetail()
{
    Show_Loading::FunRemove();
    sprite_Detail = new Face_MC_Detail;
    Show_Face::FunShow(sprite_Detail, FunGuardedRemove());
    sprite_Detail->FunShow();
    for (const QString &door : Doors)
        sprite_Detail->addEventListener(door, [this, door](Event &) { FunOpen(door); }, this);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

void Show_MC_Detail::FunFailure()
{
    // The screen left stays on show and in use, without a message.
    Show_Loading::FunRemove();
    deleteLater();
}

void Show_MC_Detail::FunOpen(const QString &door)
{
    // While a problem set or the way back loads under the overlay, the list
    // takes no second order.
    if (Show_Loading::isShown())
        return;
    if (door == FaceEvent::FunDoPractice)
        FunDoPractice();
    else if (door == FaceEvent::FunDoCustom)
        FunDoCustom();
    else if (door == FaceEvent::FunExit)
        FunExit();
    // "FunAddCustom" and "FunShowAgainst" open the custom-drill editor and
    // the versus list once those screens exist.
}

void Show_MC_Detail::FunDoPractice()
{
    Show_Loading::FunShow(QStringLiteral("加载口算练习数据..."));
    const QPointer<Show_MC_Detail> self(this);
    new Net_MC_Exam(
        [self] {
            if (self)
                self->FunExamLoaded(FromUnit);
        },
        [self] {
            if (self)
                self->FunExamFailed();
        });
}

void Show_MC_Detail::FunDoCustom()
{
    Show_Loading::FunShow(QStringLiteral("加载口算练习数据..."));
    const QPointer<Show_MC_Detail> self(this);
    new Net_MC_CustomExam(
        Var_MathCount::MC_Custom_Configure.value(Var_MathCount::MC_NowShow_Custom),
        [self] {
            if (self)
                self->FunExamLoaded(FromCustom);
        },
        [self] {
            if (self)
                self->FunExamFailed();
        });
}

void Show_MC_Detail::FunExamLoaded(int type)
{
    Show_Loading::FunRemove();
    Var_MathCount::MC_NowShow_Type = type;
    FunShowAnswer();
}

void Show_MC_Detail::FunExamFailed()
{
    // The drill list stays, without a message.
    Show_Loading::FunRemove();
}

// The problem set is in Var_MathCount and MC_NowShow_Type tells its kind.
// The practice controller is built beside this one and removes the drill
// list once its own screen shows.
void Show_MC_Detail::FunShowAnswer()
{
    new Show_MC_Answer(FunGuardedRemove(), parent());
}

void Show_MC_Detail::FunExit()
{
    if (!Var_MathCount::fun_Exit_Face)
        return;
    Var_MathCount::fun_Exit_Face(FunGuardedRemove());
}

void Show_MC_Detail::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Detail, this, &Show_Face::FunRemove);
    deleteLater();
}
