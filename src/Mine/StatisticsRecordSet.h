#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One series of daily records as the statistics view gets it, parallel
// arrays in reply order, with the view's icon frame and title. An exercise's
// set is cached with the hub's exercise list; dictation's and arithmetic's
// are made afresh from Var_Mine each time they are shown.
struct StatisticsRecordSet
{
    int recordnum = 0;
    QStringList recorddate;         // dt
    QList<int> recorddonum;         // docnt
    QList<int> recordwrongnun;      // wrongcnt
    QList<int> recordusetime;       // usedtime
    QList<int> recorddotimes;       // times
    QList<double> recordcorrectrate; // percent
    int iconnum = 0;     // 1 dictation, 8 arithmetic, exercise type + 2
    QString titlename;
};
