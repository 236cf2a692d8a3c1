/*
 * Loads one custom list and turns the events of its view into the next screen. The constructor
 * sends the request; FunShowCustom hosts the view, whose events come back through FunOpen. Each
 * way on first asks FunLeaving, then keeps the new controller in m_next and gives it the function
 * that removes this one.
 */
#include "HomePage/Show/Show_HP_Exercise_Custom.h"

#include "HomePage/Face/Face_HP_Exercise_Custom.h"
#include "HomePage/Net/Net_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_AddExam.h"
#include "HomePage/Show/Show_HP_Exercise_Answer.h"
#include "HomePage/Show/Show_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
// Has to match the value on which Show_HP_Exercise_Answer::FunGoBack returns to this screen.
constexpr int CustomListRun = 2;
}

Show_HP_Exercise_Custom::Show_HP_Exercise_Custom(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    Show_Loading::FunShow(QStringLiteral("加载自定义练习..."));
    // Loaded already, this answers before the constructor returns.
    new Net_HP_Exercise_Custom(Var_HomePage::Exercise_AddList_NowDo, FunGuarded([this] { FunShowCustom(); }),
                               FunGuarded([this] { FunFailure(); }), this);
}

void Show_HP_Exercise_Custom::FunShowCustom()
{
    // The view is built after the load, so the list's data is in place when its constructor runs.
    Show_Loading::FunRemove();
    sprite_Custom = new Face_HP_Exercise_Custom;
    FunHost(sprite_Custom.data(), {FaceEvent::FunExit, FaceEvent::FunDoExam, FaceEvent::FunAddExam});
}

void Show_HP_Exercise_Custom::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        FunExit();
    else if (door == FaceEvent::FunDoExam)
        FunDoExam();
    else if (door == FaceEvent::FunAddExam)
        FunAddExam();
}

void Show_HP_Exercise_Custom::FunFailure()
{
    // The screen left stays on show and in use; this controller has nothing to show.
    Show_Loading::FunRemove();
    deleteLater();
}

void Show_HP_Exercise_Custom::FunExit()
{
    if (FunLeaving())
        return;
    m_next = new Show_HP_Exercise_Detail(FunGuardedRemove(), parent());
}

void Show_HP_Exercise_Custom::FunDoExam()
{
    if (FunLeaving())
        return;
    // Written before the run is built, because the run's constructor copies it. It comes after the
    // leaving check, so a refused tap does not alter the kind.
    Var_HomePage::Exercise_DoDetail = CustomListRun;
    m_next = new Show_HP_Exercise_Answer(FunGuardedRemove(), parent());
}

void Show_HP_Exercise_Custom::FunAddExam()
{
    if (FunLeaving())
        return;
    m_next = new Show_HP_AddExam(FunGuardedRemove(), parent());
}
