#pragma once

#include "Mine/Face/StatisticsMonthScreen.h"
#include "Mine/StatisticsRecordSet.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class MovieClip;

// One statistics series a month at a time ("m_Statistics"): the study days,
// the month table, the done-count and correct-rate charts, stepping over
// empty months and the year calendar. Today is the server's date
// (Var_Mine::M_TodayDate). Raises "FunExit" to leave.
class Face_M_Statistics : public StatisticsMonthScreen
{
    Q_OBJECT
public:
    static constexpr double ContentHeight = 1230;
    static constexpr double DoNumY = 1150;
    static constexpr double CorrectRateY = 750;
    static constexpr qint64 CorrectRateStep = 20;

    explicit Face_M_Statistics(DisplayObject *parent = nullptr);

    // Call once the view is in the host layer; the set is copied.
    void FunShow(const StatisticsRecordSet &records);
    void FunRemove();

    // A day's charted values: the done count at least 0, the correct rate
    // as a whole number of 0 to 100 per cent.
    static qint64 FunDoNumValue(int doNum);
    static int FunCorrectRateValue(double rate);

    int int_IconNum = 0;
    QString str_TitleName;
    int int_Record_Num = 0;
    QStringList arr_Record_Date;
    QList<int> arr_Record_DoNum;
    QList<int> arr_Record_WrongNun;
    QList<int> arr_Record_UseTime;
    QList<int> arr_Record_DoTimes;
    QList<double> arr_Record_CorrectRate;

    QList<qint64> arr_Day_DoNum;
    QList<int> arr_Day_CorrectRate;
    QList<QPointer<MovieClip>> arr_Day_DoNum_Pillar;
    QList<QPointer<MovieClip>> arr_Day_CorrectRate_Pillar;

protected:
    qint64 stepValue(int record) const override;
    void FunShowCharts() override;
    void FunRemoveCharts() override;

private:
    void FunShowDoNumStatisticsChart();
    void FunShowCorrectRateStatisticsChart();
};
