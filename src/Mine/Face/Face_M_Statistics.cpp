/*
 * Draws two bar charts for a month from parallel record lists that share one index: the amounts
 * done on a scale fitted to the largest value, and the correct rates on a fixed scale. FunShow()
 * cuts the lists to the record count before it opens the month view, because the charts read them
 * by record index. A negative index stands for a day without a record and is drawn as 0.
 */
#include "Mine/Face/Face_M_Statistics.h"

#include "Platform/MovieClip.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Text.h"

#include <algorithm>
#include <cmath>

Face_M_Statistics::Face_M_Statistics(DisplayObject *parent)
    : StatisticsMonthScreen(parent)
{
}

qint64 Face_M_Statistics::FunDoNumValue(int doNum)
{
    return std::max(doNum, 0);
}

int Face_M_Statistics::FunCorrectRateValue(double rate)
{
    // This test must come first: clamp would pass NaN through, and converting NaN to int is
    // undefined. Other rates lose their fraction after clamping, so 87.9 gives 87 and 130 gives
    // 100.
    if (std::isnan(rate))
        return 0;
    return int(std::clamp(rate, 0.0, 100.0));
}

void Face_M_Statistics::FunShow(const StatisticsRecordSet &records)
{
    int_IconNum = records.iconnum;
    str_TitleName = records.titlename;
    // Only the entries the dates reach are records.
    int_Record_Num = std::clamp(records.recordnum, 0, int(records.recorddate.size()));
    // A count of 12 with 10 dates has become 10 here, and a negative count 0. mid() never pads, so
    // a value list may still be shorter than the dates; value() then reads the missing entries as
    // 0.
    arr_Record_Date = records.recorddate.mid(0, int_Record_Num);
    arr_Record_DoNum = records.recorddonum.mid(0, int_Record_Num);
    arr_Record_WrongNun = records.recordwrongnun.mid(0, int_Record_Num);
    arr_Record_UseTime = records.recordusetime.mid(0, int_Record_Num);
    arr_Record_DoTimes = records.recorddotimes.mid(0, int_Record_Num);
    arr_Record_CorrectRate = records.recordcorrectrate.mid(0, int_Record_Num);

    openMonthScreen(QStringLiteral("m_Statistics"), str_TitleName, ContentHeight, arr_Record_Date);
    // The inner max keeps the upper bound at 1 or more, since clamp needs its bounds in order even
    // for a clip with no frames.
    if (auto *icon = part<MovieClip>(QStringLiteral("mc_Icon")))
        icon->gotoAndStop(std::clamp(int_IconNum, 1, std::max(1, icon->totalFrames())));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_StudyDayNum")), QString::number(int_Record_Num));
}

void Face_M_Statistics::FunRemove()
{
    closeMonthScreen();
}

qint64 Face_M_Statistics::stepValue(int record) const
{
    return FunDoNumValue(arr_Record_DoNum.value(record));
}

void Face_M_Statistics::FunShowCharts()
{
    FunShowDoNumStatisticsChart();
    FunShowCorrectRateStatisticsChart();
}

void Face_M_Statistics::FunRemoveCharts()
{
    FunRemoveBars(arr_Day_DoNum_Pillar);
    FunRemoveBars(arr_Day_CorrectRate_Pillar);
}

void Face_M_Statistics::FunShowDoNumStatisticsChart()
{
    arr_Day_DoNum.clear();
    qint64 max = 0;
    for (const int record : dayRecords()) {
        const qint64 value = record < 0 ? 0 : FunDoNumValue(arr_Record_DoNum.value(record));
        arr_Day_DoNum.append(value);
        max = std::max(max, value);
    }
    // The step depends on the month's largest value, so the heights need a second pass.
    const qint64 step = FunStep(max);
    FunShowScale(QStringLiteral("txt_DoNum_Graduation"), step);
    QList<double> heights;
    // One step is 50 units high: with a step of 20, a value of 30 gives 75. The division relies on
    // FunStep() returning a nonzero step even when max is 0.
    for (const qint64 value : std::as_const(arr_Day_DoNum))
        heights.append(double(value) * 50 / double(step));
    arr_Day_DoNum_Pillar = FunMakeBars(heights, DoNumY);
    FunShowPart(QStringLiteral("mc_Show.mc_DoNum_Tips"), max == 0);
}

void Face_M_Statistics::FunShowCorrectRateStatisticsChart()
{
    arr_Day_CorrectRate.clear();
    int max = 0;
    for (const int record : dayRecords()) {
        const int value = record < 0 ? 0 : FunCorrectRateValue(arr_Record_CorrectRate.value(record));
        arr_Day_CorrectRate.append(value);
        max = std::max(max, value);
    }
    FunShowScale(QStringLiteral("txt_CorrectRate_Graduation"), CorrectRateStep);
    QList<double> heights;
    // The factor is fixed, so a rate of 100 is 250 high in every month.
    for (const int value : std::as_const(arr_Day_CorrectRate))
        heights.append(value * 2.5);
    arr_Day_CorrectRate_Pillar = FunMakeBars(heights, CorrectRateY);
    FunShowPart(QStringLiteral("mc_Show.mc_CorrectRate_Tips"), max == 0);
}
