#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct StatisticsRecordSet;

// What the hub hands to the personal area. The date and the count are taken
// when it is filled; the arrays are the hub's own static lists in
// Var_HomePage, held by pointer, so statistics the personal area loads land
// in the hub's arrays and a flag a drill upload puts back to 0 is seen here.
// The lists live for the whole run, so the pointers never dangle. An empty
// record (not filled yet) holds null pointers.
class MainDataRecord
{
public:
    // Takes todaydate and exercisenum as they stand and points at the hub's arrays.
    void FunFill();

    QString todaydate;
    int exercisenum = 0;
    const QList<int> *exerciseid = nullptr;
    const QStringList *exercisename = nullptr;
    const QList<int> *exercisetype = nullptr;
    const QList<int> *exercisesys = nullptr;
    const QList<int> *exerciserate = nullptr;
    // Written by the personal area.
    QList<std::shared_ptr<StatisticsRecordSet>> *exercisestatisticsdata = nullptr;
    QList<int> *exercisestatisticsloader = nullptr;
};
