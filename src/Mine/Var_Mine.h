#pragma once

#include "Mine/StatisticsRecordSet.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class MainDataRecord;

// State of the personal area, for the whole run of the client. Each list is
// parallel arrays with a count; entries at and beyond the count are stale.
class Var_Mine
{
public:
    Var_Mine() = delete;

    // Takes the hub's hand-over; a record never filled leaves the empty lists.
    static void FunTakeHandOver(const MainDataRecord &data);

    // Screen openers, set at every entry.
    static NextFaceCallback M_ShowHomePage;
    static NextFaceCallback M_ShowClass;

    // Handed over by the hub at every entry. The arrays are the hub's own
    // lists, held by pointer (empty lists until the first entry), so what
    // is loaded here stays cached with the hub's exercises and the hub's
    // resets are seen here.
    static QString M_TodayDate; // yyyy-MM-dd, the server's today
    static int M_Exercise_Num;
    static const QList<int> *M_Exercise_Id;
    static const QStringList *M_Exercise_Name;
    static const QList<int> *M_Exercise_Type;
    static const QList<int> *M_Exercise_Sys;
    static const QList<int> *M_Exercise_Rate;
    static QList<std::shared_ptr<StatisticsRecordSet>> *M_Exercise_StatisticsData;
    static QList<int> *M_Exercise_StatisticsLoader; // LoadState
    static int M_Exercise_Now; // the tile tapped last

    // Statistics series, one record a day, in reply order.
    static int S_Listen_Record_Num;
    static QStringList S_Listen_Record_Date;
    static QList<int> S_Listen_Record_DoNum;
    static QList<int> S_Listen_Record_WrongNun;
    static QList<int> S_Listen_Record_UseTime;
    static QList<int> S_Listen_Record_DoTimes;
    static QList<double> S_Listen_Record_CorrectRate;
    static int S_Count_Record_Num;
    static QStringList S_Count_Record_Date;
    static QList<int> S_Count_Record_DoNum;
    static QList<int> S_Count_Record_WrongNun;
    static QList<int> S_Count_Record_UseTime;
    static QList<int> S_Count_Record_DoTimes;
    static QList<double> S_Count_Record_CorrectRate;
    static int S_StudyTime_Record_Num;
    static QStringList S_StudyTime_Record_Date;
    static QList<int> S_StudyTime_Record_UseTime;

    // The feedback thread, entry 0 shown first.
    static int Feedback_List_Num;
    static int Feedback_List_UnShowNum;
    static QList<int> Feedback_List_Id;
    static QStringList Feedback_List_Ask;
    static QStringList Feedback_List_AskDate;
    static QStringList Feedback_List_Answer; // "" while unanswered
    static QStringList Feedback_List_AnswerDate;
    static QList<int> Feedback_List_HasShow; // 0 unread, 1 read
    // Per entry the question sent from this client that made it, so its
    // reply finds it after later questions went in front; 0 for loaded ones.
    static QList<int> Feedback_List_Serial;
};
