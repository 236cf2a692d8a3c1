#include "HomePage/Show/Show_HomePage.h"

#include "Class/Net/Net_Class.h"
#include "Class/Show_Class.h"
#include "DivozOdedur/Net/Net_WK_Detail.h"
#include "DivozOdedur/Show/Show_DivozOdedur.h"
#include "HomePage/Face/Face_HomePage.h"
#include "HomePage/MainDataRecord.h"
#include "HomePage/Net/Net_HP_Exercise_Detail.h"
#include "HomePage/Net/Net_HomePage.h"
#include "HomePage/Show/Show_HP_AddExercise_List.h"
#include "HomePage/Show/Show_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "LanguageListen/Net/Net_LL_Detail.h"
#include "LanguageListen/Show/Show_LanguageListen.h"
#include "MathCount/Net/Net_MC_Detail.h"
#include "MathCount/Show/Show_MathCount.h"
#include "Mine/Show_Mine.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

const QStringList Show_HomePage::Doors = {
    FaceEvent::FunShowExercise,     FaceEvent::FunShowAddExercise,
    FaceEvent::FunShowMathCount,    FaceEvent::FunShowDivozOdedur,
    FaceEvent::FunShowLanguageListen, FaceEvent::FunShowClass,
    FaceEvent::FunShowMine,
};

Show_HomePage::Show_HomePage(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    Show_Loading::FunShow(QStringLiteral("加载练习数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_HomePage(
        [self = QPointer<Show_HomePage>(this)] {
            if (self)
                self->FunShowHub();
        },
        [self = QPointer<Show_HomePage>(this)] {
            if (self)
                self->FunFailure();
        },
        this);
}

void Show_HomePage::FunShowHub()
{
    Show_Loading::FunRemove();
    sprite_HomePage = new Face_HomePage;
    Show_Face::FunShow(sprite_HomePage, [self = QPointer<Show_HomePage>(this)] {
        if (self)
            self->FunRemove();
    });
    sprite_HomePage->FunShow();
    for (const QString &door : Doors)
        sprite_HomePage->addEventListener(door, [this, door](Event &) { FunOpen(door); }, this);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
    FunPreload();
}

void Show_HomePage::FunFailure()
{
    // The start screen then offers the remembered sign-in instead of
    // signing in again by itself.
    Show_Loading::FunRemove();
    Var_Basic::User_HasLoader_InOtherPlace = 1;
    if (Var_Basic::Replay_Loader)
        Var_Basic::Replay_Loader();
}

void Show_HomePage::FunPreload()
{
    // No context: a preload finishes even when the pupil has left the hub.
    new Net_Class({}, {});
    new Net_LL_Detail({}, {});
    new Net_WK_Detail({}, {});
    new Net_MC_Detail({}, {});
    // Read the count first: a detail that is loaded already answers at once.
    const int count = Var_HomePage::HP_Exercise_Num;
    for (int i = 0; i < count; ++i)
        new Net_HP_Exercise_Detail(i, {}, {});
}

void Show_HomePage::FunOpen(const QString &door)
{
    // The next controller removes the hub once its own screen shows; until
    // then the hub stays in use.
    const RemoveFunction remove = [self = QPointer<Show_HomePage>(this)] {
        if (self)
            self->FunRemove();
    };
    if (door == FaceEvent::FunShowExercise)
        new Show_HP_Exercise_Detail(remove, parent());
    else if (door == FaceEvent::FunShowAddExercise)
        new Show_HP_AddExercise_List(remove, parent());
    else if (door == FaceEvent::FunShowMathCount)
        new Show_MathCount(remove, FunShowHomePage(), parent());
    else if (door == FaceEvent::FunShowDivozOdedur)
        new Show_DivozOdedur(remove, FunShowHomePage(), parent());
    else if (door == FaceEvent::FunShowLanguageListen)
        new Show_LanguageListen(remove, FunShowHomePage(), parent());
    else if (door == FaceEvent::FunShowClass)
        FunShowClassFace()(remove);
    else if (door == FaceEvent::FunShowMine)
        FunShowMineFace()(remove);
}

namespace {
// The openers are made when they are called, so the class area's opener and
// the personal area's can each hand over the other.
NextFaceCallback homeOpener(QPointer<QObject> host);
NextFaceCallback classOpener(QPointer<QObject> host);
NextFaceCallback mineOpener(QPointer<QObject> host);

// A new home page beside the area's controllers; it removes the area's
// screen once it shows.
NextFaceCallback homeOpener(QPointer<QObject> host)
{
    return [host](RemoveFunction removeArea) { new Show_HomePage(std::move(removeArea), host); };
}

NextFaceCallback classOpener(QPointer<QObject> host)
{
    return [host](RemoveFunction removeArea) {
        new Show_Class(std::move(removeArea), homeOpener(host), mineOpener(host), host);
    };
}

// The hand-over is taken from the hub's state at the moment of the call.
NextFaceCallback mineOpener(QPointer<QObject> host)
{
    return [host](RemoveFunction removeArea) {
        MainDataRecord data;
        data.FunFill();
        new Show_Mine(std::move(removeArea), homeOpener(host), classOpener(host), data, host);
    };
}
} // namespace

NextFaceCallback Show_HomePage::FunShowHomePage() const
{
    return homeOpener(parent());
}

NextFaceCallback Show_HomePage::FunShowClassFace() const
{
    return classOpener(parent());
}

NextFaceCallback Show_HomePage::FunShowMineFace() const
{
    return mineOpener(parent());
}

void Show_HomePage::FunRemove()
{
    ViewKit::FunTakeDown(sprite_HomePage, this, &Show_Face::FunRemove);
    deleteLater();
}
