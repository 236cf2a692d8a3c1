/*
 * Puts the dashboard on show, starts loading the statistics behind it, and turns the view's events
 * into the next screen. The constructor hosts the view with the Doors list, then FunNetPrestrain
 * builds one request per series and per subscribed exercise. FunOpen later builds the chosen
 * controller, mostly beside this one under the same parent, and hands it the guarded remove
 * function that takes the dashboard down once the new screen shows.
 */
#include "Mine/Show/Show_M_Detail.h"

#include "Mine/Face/Face_M_Detail.h"
#include "Mine/Net/Net_M_Statistics_Count.h"
#include "Mine/Net/Net_M_Statistics_Exercise.h"
#include "Mine/Net/Net_M_Statistics_Listen.h"
#include "Mine/Net/Net_M_Statistics_StudyTime.h"
#include "Mine/Show/Show_M_Set.h"
#include "Mine/Show/Show_M_SetInformation.h"
#include "Mine/Show/Show_M_SetStudyGrade.h"
#include "Mine/Show/Show_M_Statistics_Count.h"
#include "Mine/Show/Show_M_Statistics_Exercise.h"
#include "Mine/Show/Show_M_Statistics_Listen.h"
#include "Mine/Show/Show_M_Statistics_StudyTime.h"
#include "Mine/Var_Mine.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <QCoreApplication>

#include <utility>

// A new door needs its entry here and a branch in FunOpen; an event that matches no branch there
// does nothing.
const QStringList Show_M_Detail::Doors = {
    FaceEvent::FunShowSet,
    FaceEvent::FunShowSetInformation,
    FaceEvent::FunShowSetGrade,
    FaceEvent::FunShowListenStatistics,
    FaceEvent::FunShowCountStatistics,
    FaceEvent::FunShowStudyTimeStatistics,
    FaceEvent::FunShowExerciseStatistics,
    FaceEvent::FunShowClass,
    FaceEvent::FunShowHomePage,
};

Show_M_Detail::Show_M_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_Detail = new Face_M_Detail;
    FunHost(sprite_Detail.data(), Doors);
    FunNetPrestrain();
}

void Show_M_Detail::FunNetPrestrain()
{
    // The application's: the loads run on when the dashboard is left, and
    // one still out when the program ends goes with the application.
    QObject *app = QCoreApplication::instance();
    new Net_M_Statistics_Listen({}, {}, app);
    new Net_M_Statistics_Count({}, {}, app);
    new Net_M_Statistics_StudyTime({}, {}, app);
    // Each request copies the id and sys found at position i while it is being built, so a later
    // shift of the list does not misfile its reply.
    for (int i = 0; i < Var_Mine::M_Exercise_Num; ++i)
        new Net_M_Statistics_Exercise(i, {}, {}, app);
}

void Show_M_Detail::FunOpen(const QString &door)
{
    // While the feedback thread or the next screen loads under the overlay,
    // the dashboard takes no order.
    if (Show_Loading::isShown())
        return;
    // The class and home page doors also need their opener in Var_Mine to be set; while it is
    // empty, the event falls through the chain and nothing opens. The entry kind given to the
    // profile and grade screens makes them return to a new dashboard, not to the settings menu.
    if (door == FaceEvent::FunShowListenStatistics)
        new Show_M_Statistics_Listen(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowCountStatistics)
        new Show_M_Statistics_Count(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowStudyTimeStatistics)
        new Show_M_Statistics_StudyTime(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowExerciseStatistics)
        new Show_M_Statistics_Exercise(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowClass && Var_Mine::M_ShowClass)
        Var_Mine::M_ShowClass(FunGuardedRemove());
    else if (door == FaceEvent::FunShowHomePage && Var_Mine::M_ShowHomePage)
        Var_Mine::M_ShowHomePage(FunGuardedRemove());
    else if (door == FaceEvent::FunShowSet)
        new Show_M_Set(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunShowSetInformation)
        new Show_M_SetInformation(FunGuardedRemove(), EntryController::EntryFromDashboard, parent());
    else if (door == FaceEvent::FunShowSetGrade)
        new Show_M_SetStudyGrade(FunGuardedRemove(), EntryController::EntryFromDashboard, parent());
}
