/*
 * Defines the personal area's state, all of it static. The exercise lists are pointers into the
 * hub's data, while the statistics series and the feedback thread are owned here.
 * FunTakeHandOver() sets the pointers anew at each entry and puts an empty list wherever the
 * record has null, so readers can dereference them without a check.
 */
#include "Mine/Var_Mine.h"

#include "HomePage/MainDataRecord.h"

namespace {
// What the hub's lists read as before the first entry.
const QList<int> NoNumbers;
const QStringList NoTexts;
// The pointers to these two allow writing, so they cannot be const. An entry added through them
// would stay and show up at the next fallback.
QList<std::shared_ptr<StatisticsRecordSet>> NoStatistics;
QList<int> NoLoaders;
} // namespace

NextFaceCallback Var_Mine::M_ShowHomePage;
NextFaceCallback Var_Mine::M_ShowClass;

QString Var_Mine::M_TodayDate;
int Var_Mine::M_Exercise_Num = 0;
// Only addresses of static objects are needed here, so these pointers are set before any dynamic
// initialisation runs.
const QList<int> *Var_Mine::M_Exercise_Id = &NoNumbers;
const QStringList *Var_Mine::M_Exercise_Name = &NoTexts;
const QList<int> *Var_Mine::M_Exercise_Type = &NoNumbers;
const QList<int> *Var_Mine::M_Exercise_Sys = &NoNumbers;
const QList<int> *Var_Mine::M_Exercise_Rate = &NoNumbers;
QList<std::shared_ptr<StatisticsRecordSet>> *Var_Mine::M_Exercise_StatisticsData = &NoStatistics;
QList<int> *Var_Mine::M_Exercise_StatisticsLoader = &NoLoaders;
int Var_Mine::M_Exercise_Now = 0;

// A new hand-over leaves the series and the feedback below untouched.
int Var_Mine::S_Listen_Record_Num = 0;
QStringList Var_Mine::S_Listen_Record_Date;
QList<int> Var_Mine::S_Listen_Record_DoNum;
QList<int> Var_Mine::S_Listen_Record_WrongNun;
QList<int> Var_Mine::S_Listen_Record_UseTime;
QList<int> Var_Mine::S_Listen_Record_DoTimes;
QList<double> Var_Mine::S_Listen_Record_CorrectRate;
int Var_Mine::S_Count_Record_Num = 0;
QStringList Var_Mine::S_Count_Record_Date;
QList<int> Var_Mine::S_Count_Record_DoNum;
QList<int> Var_Mine::S_Count_Record_WrongNun;
QList<int> Var_Mine::S_Count_Record_UseTime;
QList<int> Var_Mine::S_Count_Record_DoTimes;
QList<double> Var_Mine::S_Count_Record_CorrectRate;
int Var_Mine::S_StudyTime_Record_Num = 0;
QStringList Var_Mine::S_StudyTime_Record_Date;
QList<int> Var_Mine::S_StudyTime_Record_UseTime;

int Var_Mine::Feedback_List_Num = 0;
int Var_Mine::Feedback_List_UnShowNum = 0;
QList<int> Var_Mine::Feedback_List_Id;
QStringList Var_Mine::Feedback_List_Ask;
QStringList Var_Mine::Feedback_List_AskDate;
QStringList Var_Mine::Feedback_List_Answer;
QStringList Var_Mine::Feedback_List_AnswerDate;
QList<int> Var_Mine::Feedback_List_HasShow;
QList<int> Var_Mine::Feedback_List_Serial;

// Keeps the pointers, not copies, so the hub's lists must stay alive until the next hand-over
// replaces them.
void Var_Mine::FunTakeHandOver(const MainDataRecord &data)
{
    M_TodayDate = data.todaydate;
    M_Exercise_Num = data.exercisenum;
    M_Exercise_Id = data.exerciseid ? data.exerciseid : &NoNumbers;
    M_Exercise_Name = data.exercisename ? data.exercisename : &NoTexts;
    M_Exercise_Type = data.exercisetype ? data.exercisetype : &NoNumbers;
    M_Exercise_Sys = data.exercisesys ? data.exercisesys : &NoNumbers;
    M_Exercise_Rate = data.exerciserate ? data.exerciserate : &NoNumbers;
    M_Exercise_StatisticsData = data.exercisestatisticsdata ? data.exercisestatisticsdata : &NoStatistics;
    M_Exercise_StatisticsLoader = data.exercisestatisticsloader ? data.exercisestatisticsloader : &NoLoaders;
    // Without ids there is nothing to identify an exercise by, so a record with a count of 5 but
    // no id list counts as empty.
    if (!data.exerciseid)
        M_Exercise_Num = 0;
}
