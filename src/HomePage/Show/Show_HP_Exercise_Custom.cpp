#include "HomePage/Show/Show_HP_Exercise_Custom.h"

#include "HomePage/Face/Face_HP_Exercise_Custom.h"
#include "HomePage/Net/Net_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_Exercise_Answer.h"
#include "HomePage/Show/Show_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
constexpr int CustomListRun = 2;
}

Show_HP_Exercise_Custom::Show_HP_Exercise_Custom(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    Show_Loading::FunShow(QStringLiteral("加载自定义练习..."));
    // Loaded already, this answers before the constructor returns.
    new Net_HP_Exercise_Custom(
        Var_HomePage::Exercise_AddList_NowDo,
        [self = QPointer<Show_HP_Exercise_Custom>(this)] {
            if (self)
                self->FunShowCustom();
        },
        [self = QPointer<Show_HP_Exercise_Custom>(this)] {
            if (self)
                self->FunFailure();
        },
        this);
}

RemoveFunction Show_HP_Exercise_Custom::FunOwnRemove()
{
    return [self = QPointer<Show_HP_Exercise_Custom>(this)] {
        if (self)
            self->FunRemove();
    };
}

void Show_HP_Exercise_Custom::FunShowCustom()
{
    Show_Loading::FunRemove();
    sprite_Custom = new Face_HP_Exercise_Custom;
    Show_Face::FunShow(sprite_Custom, FunOwnRemove());
    sprite_Custom->FunShow();
    sprite_Custom->addEventListener(FaceEvent::FunExit, [this](Event &) { FunExit(); }, this);
    sprite_Custom->addEventListener(FaceEvent::FunDoExam, [this](Event &) { FunDoExam(); }, this);
    sprite_Custom->addEventListener(FaceEvent::FunAddExam, [this](Event &) { FunAddExam(); }, this);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

void Show_HP_Exercise_Custom::FunFailure()
{
    // The screen left stays on show and in use; this controller has nothing to show.
    Show_Loading::FunRemove();
    deleteLater();
}

// A next controller that is still loading keeps the overlay up; one whose
// load failed has taken it down, and this screen is in use again.
bool Show_HP_Exercise_Custom::FunLeaving() const
{
    return m_next && Show_Loading::isShown();
}

void Show_HP_Exercise_Custom::FunExit()
{
    if (FunLeaving())
        return;
    m_next = new Show_HP_Exercise_Detail(FunOwnRemove(), parent());
}

void Show_HP_Exercise_Custom::FunDoExam()
{
    if (FunLeaving())
        return;
    Var_HomePage::Exercise_DoDetail = CustomListRun;
    m_next = new Show_HP_Exercise_Answer(FunOwnRemove(), parent());
}

void Show_HP_Exercise_Custom::FunAddExam()
{
    // The custom-question editors open from here once the client has them.
}

void Show_HP_Exercise_Custom::FunRemove()
{
    ViewKit::FunTakeDown(sprite_Custom, this, &Show_Face::FunRemove);
    deleteLater();
}
