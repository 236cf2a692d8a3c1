#include "HomePage/Var_HomePage.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "Mine/StatisticsRecordSet.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

double Var_HomePage::HP_Show_Y = 1000;
int Var_HomePage::HP_Exercise_Num = 0;
QString Var_HomePage::HP_TodayDate;
int Var_HomePage::HP_AddExercise_Num = 0;

int Var_HomePage::Exercise_Now = 0;
int Var_HomePage::Exercise_Id = 0;
QString Var_HomePage::Exercise_Name;
int Var_HomePage::Exercise_Type = 0;
int Var_HomePage::Exercise_Sys = 0;
int Var_HomePage::Exercise_DoDetail = 0;
int Var_HomePage::Exercise_List_Num = 0;
int Var_HomePage::Exercise_List_NowDo = 0;
int Var_HomePage::Exercise_AddList_Num = 0;
int Var_HomePage::Exercise_AddList_NowDo = 0;
int Var_HomePage::Custom_Exam_Num = 0;

QList<int> Var_HomePage::HP_Exercise_Id;
QStringList Var_HomePage::HP_Exercise_Name;
QList<int> Var_HomePage::HP_Exercise_Type;
QList<int> Var_HomePage::HP_Exercise_Sys;
QList<int> Var_HomePage::HP_Exercise_Rate;
QList<int> Var_HomePage::HP_Exercise_ShowTips;
QList<int> Var_HomePage::HP_Exercise_WrongTotalNum;
QList<int> Var_HomePage::HP_Exercise_WrongUnPassNum;
QList<int> Var_HomePage::HP_Exercise_WrongPassNum;
QList<std::shared_ptr<ExerciseDetailRecord>> Var_HomePage::HP_Exercise_Data;
QList<int> Var_HomePage::HP_Exercise_Loader;
QList<std::shared_ptr<StatisticsRecordSet>> Var_HomePage::HP_Exercise_StatisticsData;
QList<int> Var_HomePage::HP_Exercise_StatisticsLoader;
QList<double> Var_HomePage::HP_Exercise_ShowY;
QStringList Var_HomePage::HP_Exercise_Explain;

QList<int> Var_HomePage::HP_AddExercise_Id;
QStringList Var_HomePage::HP_AddExercise_Name;
QList<int> Var_HomePage::HP_AddExercise_Type;
QList<int> Var_HomePage::HP_AddExercise_Sys;
QStringList Var_HomePage::HP_AddExercise_Explain;

QList<int> Var_HomePage::Exercise_List_Id;
QStringList Var_HomePage::Exercise_List_Name;
QList<int> Var_HomePage::Exercise_List_TotalNum;
QList<int> Var_HomePage::Exercise_List_PassNum;
QList<int> Var_HomePage::Exercise_List_ShiCi_PassNum;
QList<int> Var_HomePage::Exercise_List_ShiCi_TotalNum;
QList<int> Var_HomePage::Exercise_List_ShiCi_DoType;

QList<int> Var_HomePage::Exercise_AddList_Id;
QStringList Var_HomePage::Exercise_AddList_Name;
QList<int> Var_HomePage::Exercise_AddList_TotalNum;
QList<int> Var_HomePage::Exercise_AddList_PassNum;
QList<std::shared_ptr<CustomListRecord>> Var_HomePage::Exercise_AddList_Data;
QList<int> Var_HomePage::Exercise_AddList_Loader;

QList<int> Var_HomePage::Custom_Exam_Id;
QStringList Var_HomePage::Custom_Exam_Words;
QStringList Var_HomePage::Custom_Exam_Word;
QList<int> Var_HomePage::Custom_Exam_Pass;

namespace {

using V = Var_HomePage;

template <typename Op>
void eachSubscribed(Op op)
{
    op(V::HP_Exercise_Id);
    op(V::HP_Exercise_Name);
    op(V::HP_Exercise_Type);
    op(V::HP_Exercise_Sys);
    op(V::HP_Exercise_Rate);
    op(V::HP_Exercise_ShowTips);
    op(V::HP_Exercise_WrongTotalNum);
    op(V::HP_Exercise_WrongUnPassNum);
    op(V::HP_Exercise_WrongPassNum);
    op(V::HP_Exercise_Data);
    op(V::HP_Exercise_Loader);
    op(V::HP_Exercise_StatisticsData);
    op(V::HP_Exercise_StatisticsLoader);
    op(V::HP_Exercise_ShowY);
    op(V::HP_Exercise_Explain);
}

template <typename Op>
void eachCatalogue(Op op)
{
    op(V::HP_AddExercise_Id);
    op(V::HP_AddExercise_Name);
    op(V::HP_AddExercise_Type);
    op(V::HP_AddExercise_Sys);
    op(V::HP_AddExercise_Explain);
}

// Drops the stale entries beyond the count, so that a new entry lands at the
// position the count gives it.
auto truncatedTo(int count)
{
    return [count](auto &list) {
        if (list.size() > count)
            list.resize(count);
    };
}

auto removedAt(int index)
{
    return [index](auto &list) { list.removeAt(index); };
}

auto cleared()
{
    return [](auto &list) { list.clear(); };
}

// A subscribed entry at `at`, its detail and statistics not loaded and its
// detail list at the top.
void insertExercise(int at, int id, const QString &name, int type, int sys, int rate, int showTips,
                    int wrongPassNum, int wrongTotalNum, const QString &explain)
{
    V::HP_Exercise_Id.insert(at, id);
    V::HP_Exercise_Name.insert(at, name);
    V::HP_Exercise_Type.insert(at, type);
    V::HP_Exercise_Sys.insert(at, sys);
    V::HP_Exercise_Rate.insert(at, rate);
    V::HP_Exercise_ShowTips.insert(at, showTips);
    V::HP_Exercise_WrongTotalNum.insert(at, wrongTotalNum);
    V::HP_Exercise_WrongUnPassNum.insert(at, wrongTotalNum - wrongPassNum);
    V::HP_Exercise_WrongPassNum.insert(at, wrongPassNum);
    V::HP_Exercise_Data.insert(at, nullptr);
    V::HP_Exercise_Loader.insert(at, LoadState::NotLoaded);
    V::HP_Exercise_StatisticsData.insert(at, nullptr);
    V::HP_Exercise_StatisticsLoader.insert(at, LoadState::NotLoaded);
    V::HP_Exercise_ShowY.insert(at, 260);
    V::HP_Exercise_Explain.insert(at, explain);
    ++V::HP_Exercise_Num;
}

} // namespace

int Var_HomePage::FunFindExercise(int id, int sys)
{
    const int n = qMin(HP_Exercise_Num, int(qMin(HP_Exercise_Id.size(), HP_Exercise_Sys.size())));
    for (int i = 0; i < n; ++i) {
        if (HP_Exercise_Id.at(i) == id && HP_Exercise_Sys.at(i) == sys)
            return i;
    }
    return -1;
}

int Var_HomePage::FunFindCustomList(const ExerciseDetailRecord &record, int customid)
{
    const int n = qMin(record.addlistnum, int(record.addlistid.size()));
    for (int i = 0; i < n; ++i) {
        if (record.addlistid.at(i) == customid)
            return i;
    }
    return -1;
}

void Var_HomePage::FunClearLists()
{
    eachSubscribed(cleared());
    eachCatalogue(cleared());
    HP_Exercise_Num = 0;
    HP_AddExercise_Num = 0;
}

void Var_HomePage::FunAppendExercise(int id, const QString &name, int type, int sys, int rate, int showTips,
                                     const QString &explain)
{
    eachSubscribed(truncatedTo(HP_Exercise_Num));
    // The wrong-item counters are not in the hub's reply: the detail load fills them.
    insertExercise(HP_Exercise_Num, id, name, type, sys, rate, showTips, 0, 0, explain);
}

void Var_HomePage::FunAppendCatalogue(int id, const QString &name, int type, int sys, const QString &explain)
{
    eachCatalogue(truncatedTo(HP_AddExercise_Num));
    HP_AddExercise_Id.append(id);
    HP_AddExercise_Name.append(name);
    HP_AddExercise_Type.append(type);
    HP_AddExercise_Sys.append(sys);
    HP_AddExercise_Explain.append(explain);
    ++HP_AddExercise_Num;
}

void Var_HomePage::FunSubscribeExercise(int index, int rate, int showTips, int wrongPassNum, int wrongTotalNum)
{
    if (index < 0 || index >= HP_AddExercise_Num)
        return;
    eachSubscribed(truncatedTo(HP_Exercise_Num));
    eachCatalogue(truncatedTo(HP_AddExercise_Num));

    insertExercise(0, HP_AddExercise_Id.at(index), HP_AddExercise_Name.at(index), HP_AddExercise_Type.at(index),
                   HP_AddExercise_Sys.at(index), rate, showTips, wrongPassNum, wrongTotalNum,
                   HP_AddExercise_Explain.at(index));

    eachCatalogue(removedAt(index));
    --HP_AddExercise_Num;
    HP_Show_Y = 1000;
}

void Var_HomePage::FunRemoveExercise(int index)
{
    if (index < 0 || index >= HP_Exercise_Num)
        return;
    eachSubscribed(truncatedTo(HP_Exercise_Num));
    eachCatalogue(truncatedTo(HP_AddExercise_Num));
    const int id = HP_Exercise_Id.at(index);
    const int sys = HP_Exercise_Sys.at(index);

    // A book that is not loaded yet gets its whole list from its next load.
    if (Var_Net::Net_WK_Detail_Success == LoadState::Loaded)
        Var_DivozOdedur::FunRemoveExercise(id, sys);
    else
        Var_DivozOdedur::FunClearExercises();

    FunAppendCatalogue(id, HP_Exercise_Name.at(index), HP_Exercise_Type.at(index), sys, HP_Exercise_Explain.at(index));

    eachSubscribed(removedAt(index));
    --HP_Exercise_Num;
}
