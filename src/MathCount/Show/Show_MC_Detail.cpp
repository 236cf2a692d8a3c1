#include "MathCount/Show/Show_MC_Detail.h"

#include "MathCount/Face/Face_MC_Detail.h"
#include "MathCount/Net/Net_MC_CustomExam.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Net/Net_MC_Exam.h"
#include "MathCount/Show/Show_MC_Against.h"
#include "MathCount/Show/Show_MC_AddCustom.h"
#include "MathCount/Show/Show_MC_Answer.h"
#include "MathCount/Var_MathCount.h"
#include "Public/Face/FaceEvent.h"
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
    : ScreenController(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("加载口算界面数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_MC_Detail(FunGuarded([this] { FunShowDetail(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_MC_Detail::FunShowDetail()
{
    Show_Loading::FunRemove();
    sprite_Detail = new Face_MC_Detail;
    FunHost(sprite_Detail.data(), Doors);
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
    else if (door == FaceEvent::FunShowAgainst)
        new Show_MC_Against(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunAddCustom)
        FunAddCustom();
    else if (door == FaceEvent::FunExit)
        FunExit();
}

// The editor shows at once and removes the drill list.
void Show_MC_Detail::FunAddCustom()
{
    new Show_MC_AddCustom(FunGuardedRemove(), parent());
}

void Show_MC_Detail::FunDoPractice()
{
    Show_Loading::FunShow(QStringLiteral("加载口算练习数据..."));
    new Net_MC_Exam(FunGuarded([this] { FunExamLoaded(FromUnit); }), FunGuarded([this] { FunExamFailed(); }));
}

void Show_MC_Detail::FunDoCustom()
{
    Show_Loading::FunShow(QStringLiteral("加载口算练习数据..."));
    new Net_MC_CustomExam(Var_MathCount::MC_Custom_Configure.value(Var_MathCount::MC_NowShow_Custom),
                          FunGuarded([this] { FunExamLoaded(FromCustom); }), FunGuarded([this] { FunExamFailed(); }));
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
