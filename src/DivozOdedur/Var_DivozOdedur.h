#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// State of the wrong-question book. Wrong-item exercises: the Chinese
// exercises that hold wrong items, eight parallel arrays valid below
// WK_Exercise_Num. An entry belongs to a subscribed exercise when its id and
// sys equal the exercise's; a poem exercise has one entry per group and mode.
class Var_DivozOdedur
{
public:
    Var_DivozOdedur() = delete;

    static int WK_Exercise_Num;
    static QList<int> WK_Exercise_Id;
    static QStringList WK_Exercise_Name;
    static QList<int> WK_Exercise_Type;
    static QList<int> WK_Exercise_Sys;
    static QList<int> WK_Exercise_PassNum;
    static QList<int> WK_Exercise_TotalNum;
    // Poem mode and poem group of a poem entry; -1 for other exercise types.
    static QList<int> WK_Exercise_ShiCi_DoType;
    static QList<int> WK_Exercise_ShiCi_Id;

    // Puts a new entry in front of all eight arrays.
    static void FunInsertExercise(int id, const QString &name, int type, int sys, int passNum, int totalNum,
                                  int shiCiDoType = -1, int shiCiId = -1);
    // Drops every entry of the exercise id/sys, keeping the rest in order.
    static void FunRemoveExercise(int id, int sys);
    // Count 0 and the eight arrays empty, for the next load to fill.
    static void FunClearExercises();
};
