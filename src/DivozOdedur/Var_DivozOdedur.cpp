#include "DivozOdedur/Var_DivozOdedur.h"

int Var_DivozOdedur::WK_Exercise_Num = 0;
QList<int> Var_DivozOdedur::WK_Exercise_Id;
QStringList Var_DivozOdedur::WK_Exercise_Name;
QList<int> Var_DivozOdedur::WK_Exercise_Type;
QList<int> Var_DivozOdedur::WK_Exercise_Sys;
QList<int> Var_DivozOdedur::WK_Exercise_PassNum;
QList<int> Var_DivozOdedur::WK_Exercise_TotalNum;
QList<int> Var_DivozOdedur::WK_Exercise_ShiCi_DoType;
QList<int> Var_DivozOdedur::WK_Exercise_ShiCi_Id;

namespace {

// Entries at or beyond the count are stale; every change starts by dropping
// them, so a new entry lands at the position the count gives it.
void dropStale()
{
    const int n = Var_DivozOdedur::WK_Exercise_Num;
    for (QList<int> *list : {&Var_DivozOdedur::WK_Exercise_Id, &Var_DivozOdedur::WK_Exercise_Type,
                             &Var_DivozOdedur::WK_Exercise_Sys, &Var_DivozOdedur::WK_Exercise_PassNum,
                             &Var_DivozOdedur::WK_Exercise_TotalNum, &Var_DivozOdedur::WK_Exercise_ShiCi_DoType,
                             &Var_DivozOdedur::WK_Exercise_ShiCi_Id}) {
        if (list->size() > n)
            list->resize(n);
    }
    if (Var_DivozOdedur::WK_Exercise_Name.size() > n)
        Var_DivozOdedur::WK_Exercise_Name.resize(n);
}

} // namespace

void Var_DivozOdedur::FunInsertExercise(int id, const QString &name, int type, int sys, int passNum,
                                        int totalNum, int shiCiDoType, int shiCiId)
{
    dropStale();
    WK_Exercise_Id.prepend(id);
    WK_Exercise_Name.prepend(name);
    WK_Exercise_Type.prepend(type);
    WK_Exercise_Sys.prepend(sys);
    WK_Exercise_PassNum.prepend(passNum);
    WK_Exercise_TotalNum.prepend(totalNum);
    WK_Exercise_ShiCi_DoType.prepend(shiCiDoType);
    WK_Exercise_ShiCi_Id.prepend(shiCiId);
    ++WK_Exercise_Num;
}

void Var_DivozOdedur::FunRemoveExercise(int id, int sys)
{
    dropStale();
    for (int i = WK_Exercise_Num - 1; i >= 0; --i) {
        if (WK_Exercise_Id.at(i) != id || WK_Exercise_Sys.at(i) != sys)
            continue;
        WK_Exercise_Id.removeAt(i);
        WK_Exercise_Name.removeAt(i);
        WK_Exercise_Type.removeAt(i);
        WK_Exercise_Sys.removeAt(i);
        WK_Exercise_PassNum.removeAt(i);
        WK_Exercise_TotalNum.removeAt(i);
        WK_Exercise_ShiCi_DoType.removeAt(i);
        WK_Exercise_ShiCi_Id.removeAt(i);
        --WK_Exercise_Num;
    }
}

void Var_DivozOdedur::FunClearExercises()
{
    WK_Exercise_Num = 0;
    dropStale();
}
