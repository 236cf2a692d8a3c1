#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct AnswerResultRecord;
struct CustomListRecord;
struct ExerciseDetailRecord;
struct StatisticsRecordSet;

// State of the home page and of the exercise screens reached through it.
// Each group of arrays is parallel, with its count beside it; entries at or
// beyond the count may be left from an earlier, longer list and are never
// read. The list changes below keep every array of a group in step.
//
// Per-exercise loads must find their exercise by identity (id and sys) when
// their reply arrives, not by the position they were started with: a
// subscription or a removal shifts the positions meanwhile.
class Var_HomePage
{
public:
    Var_HomePage() = delete;

    // 1000 stands for the top of the hub's list.
    static double HP_Show_Y;
    static int HP_Exercise_Num;
    static QString HP_TodayDate;
    static int HP_AddExercise_Num;

    // The open exercise
    static int Exercise_Now;
    static int Exercise_Id;
    static QString Exercise_Name;
    static int Exercise_Type;
    static int Exercise_Sys;
    // 1 a group, 2 a custom list, 3 the exercise's wrong items
    static int Exercise_DoDetail;
    static int Exercise_List_Num;
    static int Exercise_List_NowDo;
    static int Exercise_AddList_Num;
    static int Exercise_AddList_NowDo;
    static int Custom_Exam_Num;

    // Subscribed exercises, below HP_Exercise_Num; fifteen arrays.
    static QList<int> HP_Exercise_Id;
    static QStringList HP_Exercise_Name;
    static QList<int> HP_Exercise_Type;
    static QList<int> HP_Exercise_Sys;
    static QList<int> HP_Exercise_Rate;     // 0 daily, 1 weekly
    static QList<int> HP_Exercise_ShowTips; // badge as the server sent it
    static QList<int> HP_Exercise_WrongTotalNum;
    static QList<int> HP_Exercise_WrongUnPassNum;
    static QList<int> HP_Exercise_WrongPassNum;
    static QList<std::shared_ptr<ExerciseDetailRecord>> HP_Exercise_Data; // null until loaded
    static QList<int> HP_Exercise_Loader;                                // LoadState
    static QList<std::shared_ptr<StatisticsRecordSet>> HP_Exercise_StatisticsData; // null until loaded
    static QList<int> HP_Exercise_StatisticsLoader;                              // LoadState
    static QList<double> HP_Exercise_ShowY;
    static QStringList HP_Exercise_Explain;

    // Catalogue, below HP_AddExercise_Num
    static QList<int> HP_AddExercise_Id;
    static QStringList HP_AddExercise_Name;
    static QList<int> HP_AddExercise_Type;
    static QList<int> HP_AddExercise_Sys;
    static QStringList HP_AddExercise_Explain;

    // Groups of the open exercise, below Exercise_List_Num
    static QList<int> Exercise_List_Id;
    static QStringList Exercise_List_Name;
    static QList<int> Exercise_List_TotalNum;
    static QList<int> Exercise_List_PassNum;
    static QList<int> Exercise_List_ShiCi_PassNum;
    static QList<int> Exercise_List_ShiCi_TotalNum;
    static QList<int> Exercise_List_ShiCi_DoType;

    // Custom lists of the open exercise, below Exercise_AddList_Num
    static QList<int> Exercise_AddList_Id;
    static QStringList Exercise_AddList_Name;
    static QList<int> Exercise_AddList_TotalNum;
    static QList<int> Exercise_AddList_PassNum;
    static QList<std::shared_ptr<CustomListRecord>> Exercise_AddList_Data; // shared with the record
    static QList<int> Exercise_AddList_Loader;

    // Questions of the open custom list, below Custom_Exam_Num
    static QList<int> Custom_Exam_Id;
    static QStringList Custom_Exam_Words;
    static QStringList Custom_Exam_Word;
    static QList<int> Custom_Exam_Pass;

    // Position of the subscribed exercise id/sys (first match), -1 when none.
    static int FunFindExercise(int id, int sys);
    // Position of the custom list customid in the record, -1 when none.
    static int FunFindCustomList(const ExerciseDetailRecord &record, int customid);

    // The cached detail of the open exercise, found by Exercise_Id and
    // Exercise_Sys; null when it is not loaded or no longer subscribed.
    static std::shared_ptr<ExerciseDetailRecord> FunOpenRecord();
    // Fills the open-exercise copies: identity, name and type from the
    // subscribed arrays at Exercise_Now, groups and custom lists from its
    // record (none without one). Opening another exercise than the one open
    // before puts the chosen group back to the first.
    static void FunOpenExercise();
    // A new, loaded and empty custom list in front of the open exercise's
    // lists; the record follows.
    static void FunInsertCustomList(int customid, const QString &name);
    // Drops custom list k of the open exercise, the others keeping their
    // order; the record follows.
    static void FunRemoveCustomList(int k);
    // Rewrites the custom-list half of the open exercise's record from the
    // open copies, sharing their CustomListRecords. A list still loading is
    // stored as not loaded: the record never marks a fetch in flight, so no
    // later reader can wait on a fetch that has ended.
    static void FunStoreCustomLists();

    // The open-list copies (Custom_Exam_*) from custom list k's record, as
    // many questions as every array of it holds; that count stands for the
    // list's total from now on. No list k: the copies are emptied.
    static void FunFillCustomQuestions(int k);
    // Question `examId` deleted from the open custom list k: it leaves the
    // open copies and the list's shared record, and the list's counts (also
    // in the open exercise's record) go down by one, the pass count only for
    // a passed question. False, with nothing changed, when the open list
    // does not hold it.
    static bool FunRemoveCustomQuestion(int k, int examId);
    // New questions stored in custom list `customId` of exercise id/sys,
    // while that exercise is open: they go at the end of the list's shared
    // record, not passed, and its count (also in the exercise's record) grows
    // by their number. A list not loaded here is marked for a fresh fetch
    // instead. ids, words (ciyu) and word run in parallel.
    static void FunAppendCustomQuestions(int exerciseId, int exerciseSys, int customId, const QList<int> &ids,
                                         const QStringList &words, const QStringList &word);
    // Custom list `customId` of the open exercise id/sys is to be fetched
    // again when it next shows: not loaded, here and in the exercise's record.
    static void FunForgetCustomList(int exerciseId, int exerciseSys, int customId);

    // An upload's write-back. `reply` holds the counts its reply carried
    // (passcnt, poetrypasscnt, poetrycnt); a count it lacks is left as it
    // is. `at` is the exercise's position in the subscribed list.
    // Group `listId`: its pass counts, in the open copies when it is the
    // open exercise's and in the exercise's record.
    static void FunStoreGroupSituation(int at, int exerciseId, int exerciseSys, int listId, bool poem,
                                       const QHash<QString, int> &reply);
    // Custom list `customId`: its pass count, and the uploaded pass marks
    // by question id into its questions and, when it is the open list, the
    // open copies.
    static void FunStoreCustomSituation(int at, int exerciseId, int exerciseSys, int customId,
                                        const QHash<QString, int> &reply, const AnswerResultRecord &result);

    // The hub load's fill: both lists emptied, then entries appended in
    // reply order, a subscribed one with nothing loaded for it yet.
    static void FunClearLists();
    static void FunAppendExercise(int id, const QString &name, int type, int sys, int rate, int showTips,
                                  const QString &explain);
    static void FunAppendCatalogue(int id, const QString &name, int type, int sys, const QString &explain);

    // Subscription: catalogue entry `index` goes in front of the subscribed
    // list with detail and statistics not loaded; the hub opens at its top.
    static void FunSubscribeExercise(int index, int rate, int showTips, int wrongPassNum, int wrongTotalNum);
    // Removal of the subscribed exercise at `index`: it goes to the end of
    // the catalogue, and the wrong-question book drops its entries (or, when
    // the book is not loaded, its whole list, which the next load refills).
    static void FunRemoveExercise(int index);
};
