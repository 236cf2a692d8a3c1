/*
 * Copies the date and count but points at the live lists, so once the hub's lists grow or shrink,
 * exercisenum lags behind them until FunFill runs again.
 */
#include "HomePage/MainDataRecord.h"

#include "HomePage/Var_HomePage.h"

void MainDataRecord::FunFill()
{
    todaydate = Var_HomePage::HP_TodayDate;
    exercisenum = Var_HomePage::HP_Exercise_Num;
    exerciseid = &Var_HomePage::HP_Exercise_Id;
    exercisename = &Var_HomePage::HP_Exercise_Name;
    exercisetype = &Var_HomePage::HP_Exercise_Type;
    exercisesys = &Var_HomePage::HP_Exercise_Sys;
    exerciserate = &Var_HomePage::HP_Exercise_Rate;
    exercisestatisticsdata = &Var_HomePage::HP_Exercise_StatisticsData;
    exercisestatisticsloader = &Var_HomePage::HP_Exercise_StatisticsLoader;
}
