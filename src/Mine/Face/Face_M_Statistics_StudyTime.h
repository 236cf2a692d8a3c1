#pragma once

#include "Mine/Face/StatisticsMonthScreen.h"

#include <QList>
#include <QPointer>

class MovieClip;

// The study time per day a month at a time ("m_Statistics_StudyTime"), read
// from Var_Mine's study-time series, into which it first merges today's
// time (User_StudyTime). Raises "FunExit" to leave.
class Face_M_Statistics_StudyTime : public StatisticsMonthScreen
{
    Q_OBJECT
public:
    static constexpr double ContentHeight = 770;
    static constexpr double BarY = 710;

    explicit Face_M_Statistics_StudyTime(DisplayObject *parent = nullptr);

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    // Today's time into the series: today's record (the last of that date)
    // gets it, or a new record in front when there is none. Nothing without
    // study time today or when today's date does not parse, so that repeated
    // openings never add a second record.
    static void FunMergeToday();
    // The scale's step in minutes for a month's largest time in seconds.
    static qint64 FunMinuteStep(qint64 maxSeconds);

    QList<qint64> arr_Day_UseTime;
    QList<QPointer<MovieClip>> arr_Day_Pillar;

protected:
    qint64 stepValue(int record) const override;
    void FunShowCharts() override;
    void FunRemoveCharts() override;
};
