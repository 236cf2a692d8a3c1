#pragma once

#include "HomePage/CustomListRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The cached detail of one subscribed exercise: its groups and its custom
// lists, each half a set of parallel arrays. The three poem arrays are filled
// for poem exercises (type 2) only.
struct ExerciseDetailRecord
{
    int listnum = 0;
    QList<int> listid;            // firstletterid
    QStringList listname;
    QList<int> listtotalnum;
    QList<int> listpassnum;
    QList<int> listshicipassnum;  // poetrypasscnt
    QList<int> listshicitotalnum; // poetrycnt
    QList<int> listshicidotype;   // poetryflag

    int addlistnum = 0;
    QList<int> addlistid;         // customid
    QStringList addlistname;      // prjname
    QList<int> addlisttotalnum;
    QList<int> addlistpassnum;
    // Shared with Exercise_AddList_Data, null until loaded.
    QList<std::shared_ptr<CustomListRecord>> addlistdata;
    QList<int> addlistloader;     // LoadState of addlistdata
};
