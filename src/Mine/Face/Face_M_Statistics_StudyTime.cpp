/*
 * Shows study time per day for one month, as a bar chart under the month table. FunShow first
 * merges today's time into the shared series in Var_Mine, then hands the dates to the base class,
 * which draws the month and calls back into stepValue and FunShowCharts. A record index is the
 * same position in the date list and the time list, so both must stay parallel.
 */
#include "Mine/Face/Face_M_Statistics_StudyTime.h"

#include "Mine/Var_Mine.h"
#include "Platform/TextField.h"
#include "Public/Ass/Ass_Date.h"
#include "Public/Ass/Ass_Text.h"
#include "Public/Var/Var_Basic.h"

#include <algorithm>

namespace {
// The records of the series: the dates reach no further.
int recordCount()
{
    return std::clamp(Var_Mine::S_StudyTime_Record_Num, 0, int(Var_Mine::S_StudyTime_Record_Date.size()));
}
}

Face_M_Statistics_StudyTime::Face_M_Statistics_StudyTime(DisplayObject *parent)
    : StatisticsMonthScreen(parent)
{
}

void Face_M_Statistics_StudyTime::FunMergeToday()
{
    // Without study time today the series stays untouched, so no empty record is added.
    if (Var_Basic::User_StudyTime <= 0)
        return;
    const QDate today = FunParseDate(Var_Mine::M_TodayDate);
    if (!today.isValid())
        return;
    const int count = recordCount();
    int found = -1;
    for (int i = 0; i < count; ++i) {
        // The loop runs on after a match, so the last record of today's date is the one updated.
        if (Ass_Date::FunJugeDate(today.year(), today.month(), today.day(), Var_Mine::S_StudyTime_Record_Date.at(i)))
            found = i;
    }
    QList<int> &times = Var_Mine::S_StudyTime_Record_UseTime;
    if (found >= 0) {
        // The time list may be shorter than the dates; zeros fill it up to the index written next.
        while (times.size() <= found)
            times.append(0);
        times[found] = Var_Basic::User_StudyTime;
        return;
    }
    // Entries past the records, if any, are no records: drop them so the
    // arrays stay parallel after the insertion.
    Var_Mine::S_StudyTime_Record_Date = Var_Mine::S_StudyTime_Record_Date.mid(0, count);
    times = times.mid(0, count);
    while (times.size() < count)
        times.append(0);
    Var_Mine::S_StudyTime_Record_Date.prepend(Var_Mine::M_TodayDate);
    times.prepend(Var_Basic::User_StudyTime);
    Var_Mine::S_StudyTime_Record_Num = count + 1;
}

qint64 Face_M_Statistics_StudyTime::FunMinuteStep(qint64 maxSeconds)
{
    // Seconds are rounded up to whole minutes before the step is taken: 3000 s give 50 minutes and
    // a step of 10, 3001 s give 51 and a step of 11. A maximum of 0 gives 1.
    const qint64 top = (maxSeconds - 1) / 60 + 1;
    return FunStep(top);
}

void Face_M_Statistics_StudyTime::FunShow()
{
    // The merge can add a record, so it has to come before the count is taken.
    FunMergeToday();
    const int count = recordCount();
    openMonthScreen(QStringLiteral("m_Statistics_StudyTime"), QStringLiteral("学习时间"), ContentHeight,
                    Var_Mine::S_StudyTime_Record_Date.mid(0, count));
    Ass_Text::FunAss(part<TextField>(QStringLiteral("txt_StudyDayNum")), QString::number(count));
}

void Face_M_Statistics_StudyTime::FunRemove()
{
    closeMonthScreen();
}

qint64 Face_M_Statistics_StudyTime::stepValue(int record) const
{
    // A record without a stored time reads as 0, and a negative time counts as 0.
    return std::max(Var_Mine::S_StudyTime_Record_UseTime.value(record), 0);
}

void Face_M_Statistics_StudyTime::FunShowCharts()
{
    arr_Day_UseTime.clear();
    qint64 max = 0;
    for (const int record : dayRecords()) {
        const qint64 value = record < 0 ? 0 : stepValue(record);
        arr_Day_UseTime.append(value);
        max = std::max(max, value);
    }
    const qint64 step = FunMinuteStep(max);
    FunShowScale(QStringLiteral("txt_Graduation"), step);
    QList<double> heights;
    // One step is 50 units high and the values are seconds, hence step * 60. With a step of 10
    // minutes, 3000 s give 3000 * 50 / 600 = 250, the full chart height.
    for (const qint64 value : std::as_const(arr_Day_UseTime))
        heights.append(double(value) * 50 / double(step * 60));
    arr_Day_Pillar = FunMakeBars(heights, BarY);
    FunShowPart(QStringLiteral("mc_Show.mc_Tips"), max == 0);
}

void Face_M_Statistics_StudyTime::FunRemoveCharts()
{
    FunRemoveBars(arr_Day_Pillar);
}
