/*
 * Carries a statistics screen from its loaded series to its exit. Both FunShow() overloads end in
 * one view fed from obj_Records, and that view's FunExit starts a new dashboard. A failed load
 * instead ends the controller.
 */
#include "Mine/Show/StatisticsController.h"

#include "Mine/Face/Face_M_Statistics.h"
#include "Mine/Show/Show_M_Detail.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

StatisticsController::StatisticsController(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}

void StatisticsController::FunShow(const StatisticsRecordSet &records)
{
    Show_Loading::FunRemove();
    // Copied first, because the callback below fills the view from obj_Records and the caller's
    // set may be a local, as in the other overload.
    obj_Records = records;
    auto *view = new Face_M_Statistics;
    sprite_Statistics = view;
    FunHost<Face_M_Statistics>(view, {FaceEvent::FunExit},
                               [this](Face_M_Statistics *shown) { shown->FunShow(obj_Records); });
}

void StatisticsController::FunShow(int num, const QStringList &date, const QList<int> &doNum,
                                   const QList<int> &wrongNum, const QList<int> &useTime, const QList<int> &doTimes,
                                   const QList<double> &correctRate, int iconNum, const QString &title)
{
    // The count is taken as given and not checked against the lengths of the lists.
    StatisticsRecordSet records;
    records.recordnum = num;
    records.recorddate = date;
    records.recorddonum = doNum;
    records.recordwrongnun = wrongNum;
    records.recordusetime = useTime;
    records.recorddotimes = doTimes;
    records.recordcorrectrate = correctRate;
    records.iconnum = iconNum;
    records.titlename = title;
    FunShow(records);
}

void StatisticsController::FunFailure()
{
    Show_Loading::FunRemove();
    // Deferred, because the load's callback is still running and may even have come before the
    // constructor returned.
    deleteLater();
}

void StatisticsController::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunExit)
        FunExit();
}

void StatisticsController::FunExit()
{
    if (FunLeaving())
        return;
    // A sibling under the same parent; it removes this screen once its own shows.
    m_next = new Show_M_Detail(FunGuardedRemove(), parent());
}
