/*
 * Holds the state the hub and exercise screens share, as static parallel arrays with separate
 * counts. Hub entries are appended, subscribed or removed at the top level; FunOpenExercise then
 * copies one exercise's detail record into the Exercise_ arrays, and FunFillCustomQuestions copies
 * one custom list into the Custom_Exam_ arrays. Changes therefore have to reach both the open
 * copies and the record behind them. Replies are matched by exercise id and sys, and lists by
 * their id, because positions can shift or another exercise can be opened while a request is out.
 */
#include "HomePage/Var_HomePage.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "HomePage/CustomListRecord.h"
#include "HomePage/ExerciseDetailRecord.h"
#include "Language/AnswerResultRecord.h"
#include "Mine/StatisticsRecordSet.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <algorithm>

double Var_HomePage::HP_Show_Y = 1000;
int Var_HomePage::HP_Exercise_Num = 0;
QString Var_HomePage::HP_TodayDate;
int Var_HomePage::HP_AddExercise_Num = 0;

// Position in the HP_Exercise_ arrays that FunOpenExercise reads. Inserting or removing an
// exercise shifts positions, so Exercise_Id and Exercise_Sys below are what identify the open
// exercise.
int Var_HomePage::Exercise_Now = 0;
int Var_HomePage::Exercise_Id = 0;
QString Var_HomePage::Exercise_Name;
int Var_HomePage::Exercise_Type = 0;
int Var_HomePage::Exercise_Sys = 0;
// Kind of drill run: 1 a group, 2 a custom list, 3 the wrong items.
int Var_HomePage::Exercise_DoDetail = 0;
int Var_HomePage::Exercise_List_Num = 0;
int Var_HomePage::Exercise_List_NowDo = 0;
int Var_HomePage::Exercise_AddList_Num = 0;
int Var_HomePage::Exercise_AddList_NowDo = 0;
int Var_HomePage::Custom_Exam_Num = 0;

// Subscribed exercises: index i means the same exercise in all the HP_Exercise_ arrays.
// HP_Exercise_Num says how many entries count; anything beyond it is stale and is cut off before
// the next insert or removal.
QList<int> Var_HomePage::HP_Exercise_Id;
QStringList Var_HomePage::HP_Exercise_Name;
QList<int> Var_HomePage::HP_Exercise_Type;
QList<int> Var_HomePage::HP_Exercise_Sys;
QList<int> Var_HomePage::HP_Exercise_Rate;
QList<int> Var_HomePage::HP_Exercise_ShowTips;
QList<int> Var_HomePage::HP_Exercise_WrongTotalNum;
QList<int> Var_HomePage::HP_Exercise_WrongUnPassNum;
QList<int> Var_HomePage::HP_Exercise_WrongPassNum;
// Null until the detail is loaded. The open exercise's arrays are copies of this record, not views
// of it.
QList<std::shared_ptr<ExerciseDetailRecord>> Var_HomePage::HP_Exercise_Data;
QList<int> Var_HomePage::HP_Exercise_Loader;
QList<std::shared_ptr<StatisticsRecordSet>> Var_HomePage::HP_Exercise_StatisticsData;
QList<int> Var_HomePage::HP_Exercise_StatisticsLoader;
QList<double> Var_HomePage::HP_Exercise_ShowY;
QStringList Var_HomePage::HP_Exercise_Explain;

// Exercises that can still be subscribed, parallel arrays counted by HP_AddExercise_Num. An
// exercise moves between these and the subscribed arrays.
QList<int> Var_HomePage::HP_AddExercise_Id;
QStringList Var_HomePage::HP_AddExercise_Name;
QList<int> Var_HomePage::HP_AddExercise_Type;
QList<int> Var_HomePage::HP_AddExercise_Sys;
QStringList Var_HomePage::HP_AddExercise_Explain;

// Groups of the open exercise, copied from its record by FunOpenExercise.
QList<int> Var_HomePage::Exercise_List_Id;
QStringList Var_HomePage::Exercise_List_Name;
QList<int> Var_HomePage::Exercise_List_TotalNum;
QList<int> Var_HomePage::Exercise_List_PassNum;
QList<int> Var_HomePage::Exercise_List_ShiCi_PassNum;
QList<int> Var_HomePage::Exercise_List_ShiCi_TotalNum;
QList<int> Var_HomePage::Exercise_List_ShiCi_DoType;

// Custom lists of the open exercise. Inserting or removing one here must be followed by
// FunStoreCustomLists, or the next FunOpenExercise brings back the old state.
QList<int> Var_HomePage::Exercise_AddList_Id;
QStringList Var_HomePage::Exercise_AddList_Name;
QList<int> Var_HomePage::Exercise_AddList_TotalNum;
QList<int> Var_HomePage::Exercise_AddList_PassNum;
// Copying this array copies pointers, so the question records themselves are shared with the
// exercise's detail record.
QList<std::shared_ptr<CustomListRecord>> Var_HomePage::Exercise_AddList_Data;
QList<int> Var_HomePage::Exercise_AddList_Loader;

// Questions of one custom list, as separate copies: a change to the list's record does not show
// here until FunFillCustomQuestions runs again.
QList<int> Var_HomePage::Custom_Exam_Id;
QStringList Var_HomePage::Custom_Exam_Words;
QStringList Var_HomePage::Custom_Exam_Word;
QList<int> Var_HomePage::Custom_Exam_Pass;

namespace {

using V = Var_HomePage;

// Applies op to each parallel array of the subscribed list. A new per-exercise array has to be
// added here and in insertExercise; otherwise the first insert or removal puts it out of step. The
// op takes its list as auto &, since the element types differ.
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
    // With a count of 3, a list of 5 is cut to 3 and a list of 2 stays at 2. Shorter lists are not
    // padded, so callers rely on the arrays holding at least count entries.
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
    // Requires 0 <= at <= size for each array, which is why callers truncate first.
    V::HP_Exercise_Id.insert(at, id);
    V::HP_Exercise_Name.insert(at, name);
    V::HP_Exercise_Type.insert(at, type);
    V::HP_Exercise_Sys.insert(at, sys);
    V::HP_Exercise_Rate.insert(at, rate);
    V::HP_Exercise_ShowTips.insert(at, showTips);
    V::HP_Exercise_WrongTotalNum.insert(at, wrongTotalNum);
    // Derived, not passed in: 12 wrong items of which 5 are passed leave 7 unpassed.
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

// Position of a subscribed exercise, or -1. Both id and sys must match, as one id may occur under
// different sys values. The search stops at the count, so stale entries are not found.
int Var_HomePage::FunFindExercise(int id, int sys)
{
    const int n = qMin(HP_Exercise_Num, int(qMin(HP_Exercise_Id.size(), HP_Exercise_Sys.size())));
    for (int i = 0; i < n; ++i) {
        if (HP_Exercise_Id.at(i) == id && HP_Exercise_Sys.at(i) == sys)
            return i;
    }
    return -1;
}

// Position of a custom list within a detail record, or -1. The bound is the smaller of the stored
// count and the id array, so a count that is too high does no harm.
int Var_HomePage::FunFindCustomList(const ExerciseDetailRecord &record, int customid)
{
    const int n = qMin(record.addlistnum, int(record.addlistid.size()));
    for (int i = 0; i < n; ++i) {
        if (record.addlistid.at(i) == customid)
            return i;
    }
    return -1;
}

// Empties the subscribed list and the catalogue together with their counts. The open exercise's
// own fields keep their values.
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
    // The same truncation as for the subscribed list: without it append would land behind stale
    // entries, at a position other than the count.
    eachCatalogue(truncatedTo(HP_AddExercise_Num));
    HP_AddExercise_Id.append(id);
    HP_AddExercise_Name.append(name);
    HP_AddExercise_Type.append(type);
    HP_AddExercise_Sys.append(sys);
    HP_AddExercise_Explain.append(explain);
    ++HP_AddExercise_Num;
}

// Moves catalogue entry index to the front of the subscribed list. The other subscribed entries
// move down by one, so a position kept from before the call names a different exercise.
void Var_HomePage::FunSubscribeExercise(int index, int rate, int showTips, int wrongPassNum, int wrongTotalNum)
{
    // An index outside the catalogue changes nothing.
    if (index < 0 || index >= HP_AddExercise_Num)
        return;
    eachSubscribed(truncatedTo(HP_Exercise_Num));
    eachCatalogue(truncatedTo(HP_AddExercise_Num));

    // Runs before the catalogue entry is removed: name and explain are passed as references into
    // the catalogue arrays.
    insertExercise(0, HP_AddExercise_Id.at(index), HP_AddExercise_Name.at(index), HP_AddExercise_Type.at(index),
                   HP_AddExercise_Sys.at(index), rate, showTips, wrongPassNum, wrongTotalNum,
                   HP_AddExercise_Explain.at(index));

    // Later catalogue entries close the gap, so their positions drop by one.
    eachCatalogue(removedAt(index));
    --HP_AddExercise_Num;
    HP_Show_Y = 1000;
}

// Moves subscribed entry index to the end of the catalogue and drops its detail and statistics. An
// index out of range changes nothing.
void Var_HomePage::FunRemoveExercise(int index)
{
    if (index < 0 || index >= HP_Exercise_Num)
        return;
    eachSubscribed(truncatedTo(HP_Exercise_Num));
    eachCatalogue(truncatedTo(HP_AddExercise_Num));
    // Copied out now, as they are needed for the book as well as the catalogue and the entry
    // itself goes at the end.
    const int id = HP_Exercise_Id.at(index);
    const int sys = HP_Exercise_Sys.at(index);

    // A book that is not loaded yet gets its whole list from its next load.
    if (Var_Net::Net_WK_Detail_Success == LoadState::Loaded)
        Var_DivozOdedur::FunRemoveExercise(id, sys);
    else
        Var_DivozOdedur::FunClearExercises();

    // Must precede the removal below, which destroys the strings these references point to.
    FunAppendCatalogue(id, HP_Exercise_Name.at(index), HP_Exercise_Type.at(index), sys, HP_Exercise_Explain.at(index));

    eachSubscribed(removedAt(index));
    --HP_Exercise_Num;
}

// The open exercise's detail record, found by id and sys instead of Exercise_Now, so it survives a
// shift of positions. Null when the exercise is no longer subscribed or its detail is not loaded;
// callers have to check.
std::shared_ptr<ExerciseDetailRecord> Var_HomePage::FunOpenRecord()
{
    const int at = FunFindExercise(Exercise_Id, Exercise_Sys);
    return at >= 0 ? HP_Exercise_Data.value(at) : nullptr;
}

// Makes the exercise at Exercise_Now the open one and copies its detail into the Exercise_ arrays.
// It is also what refreshes those copies after the record was replaced. The custom questions are
// not touched.
void Var_HomePage::FunOpenExercise()
{
    const int at = Exercise_Now;
    // The chosen group belongs to the exercise it was chosen in: another
    // exercise's runs must not take their poem mode, or their book entry's
    // group, from a position that exercise's pupil tapped.
    if (HP_Exercise_Id.value(at) != Exercise_Id || HP_Exercise_Sys.value(at) != Exercise_Sys)
        Exercise_List_NowDo = 0;
    // value() returns a default for a position out of range, so a bad Exercise_Now gives id 0 and
    // an empty name instead of a failed access.
    Exercise_Id = HP_Exercise_Id.value(at);
    Exercise_Name = HP_Exercise_Name.value(at);
    Exercise_Type = HP_Exercise_Type.value(at);
    Exercise_Sys = HP_Exercise_Sys.value(at);

    // Stands in while the detail is not loaded: its empty id arrays clamp both counts to 0.
    const ExerciseDetailRecord empty;
    const std::shared_ptr<ExerciseDetailRecord> loaded = HP_Exercise_Data.value(at);
    const ExerciseDetailRecord &record = loaded ? *loaded : empty;

    // Counts never exceed the arrays they count, whatever the record holds.
    const auto count = [](int n, qsizetype size) { return std::clamp(n, 0, int(size)); };
    // A listnum of 5 with 3 ids gives 3, and a negative listnum gives 0. The id array sets the
    // limit, so it needs no padding below.
    Exercise_List_Num = count(record.listnum, record.listid.size());
    Exercise_List_Id = record.listid;
    Exercise_List_Name = record.listname;
    Exercise_List_TotalNum = record.listtotalnum;
    Exercise_List_PassNum = record.listpassnum;
    Exercise_List_ShiCi_PassNum = record.listshicipassnum;
    Exercise_List_ShiCi_TotalNum = record.listshicitotalnum;
    Exercise_List_ShiCi_DoType = record.listshicidotype;
    // The remaining arrays are padded with 0 up to the count, so an index below Exercise_List_Num
    // is valid in each of them. Longer arrays are left as they are.
    for (QList<int> *list : {&Exercise_List_TotalNum, &Exercise_List_PassNum, &Exercise_List_ShiCi_PassNum,
                             &Exercise_List_ShiCi_TotalNum, &Exercise_List_ShiCi_DoType}) {
        if (list->size() < Exercise_List_Num)
            list->resize(Exercise_List_Num);
    }
    if (Exercise_List_Name.size() < Exercise_List_Num)
        Exercise_List_Name.resize(Exercise_List_Num);

    Exercise_AddList_Num = count(record.addlistnum, record.addlistid.size());
    Exercise_AddList_Id = record.addlistid;
    Exercise_AddList_Name = record.addlistname;
    Exercise_AddList_TotalNum = record.addlisttotalnum;
    Exercise_AddList_PassNum = record.addlistpassnum;
    Exercise_AddList_Data = record.addlistdata;
    Exercise_AddList_Loader = record.addlistloader;
    // The same padding for the custom lists; names become empty strings and missing question
    // records become null pointers.
    for (QList<int> *list : {&Exercise_AddList_TotalNum, &Exercise_AddList_PassNum, &Exercise_AddList_Loader}) {
        if (list->size() < Exercise_AddList_Num)
            list->resize(Exercise_AddList_Num);
    }
    if (Exercise_AddList_Name.size() < Exercise_AddList_Num)
        Exercise_AddList_Name.resize(Exercise_AddList_Num);
    if (Exercise_AddList_Data.size() < Exercise_AddList_Num)
        Exercise_AddList_Data.resize(Exercise_AddList_Num);
}

namespace {

// The parallel arrays of the open exercise's custom lists. As with eachSubscribed, an array left
// out here would fall out of step when a list is removed.
template <typename Op>
void eachCustomList(Op op)
{
    op(V::Exercise_AddList_Id);
    op(V::Exercise_AddList_Name);
    op(V::Exercise_AddList_TotalNum);
    op(V::Exercise_AddList_PassNum);
    op(V::Exercise_AddList_Data);
    op(V::Exercise_AddList_Loader);
}

} // namespace

// Puts a newly created custom list at the front and writes the arrays back to the detail record.
// Existing lists move down by one.
void Var_HomePage::FunInsertCustomList(int customid, const QString &name)
{
    eachCustomList(truncatedTo(Exercise_AddList_Num));
    Exercise_AddList_Id.insert(0, customid);
    Exercise_AddList_Name.insert(0, name);
    Exercise_AddList_TotalNum.insert(0, 0);
    Exercise_AddList_PassNum.insert(0, 0);
    // A new list has no questions, so an empty record marked Loaded is already complete and needs
    // no fetch.
    Exercise_AddList_Data.insert(0, std::make_shared<CustomListRecord>());
    Exercise_AddList_Loader.insert(0, LoadState::Loaded);
    Exercise_AddList_Num = int(Exercise_AddList_Id.size());
    FunStoreCustomLists();
}

// Drops custom list k from the open arrays and then from the detail record. A k out of range
// changes nothing.
void Var_HomePage::FunRemoveCustomList(int k)
{
    if (k < 0 || k >= Exercise_AddList_Num)
        return;
    eachCustomList(truncatedTo(Exercise_AddList_Num));
    eachCustomList(removedAt(k));
    --Exercise_AddList_Num;
    FunStoreCustomLists();
}

// Copies the open custom list arrays back into the detail record, cut to the count. Without a
// loaded record the change stays in the open copies.
void Var_HomePage::FunStoreCustomLists()
{
    const std::shared_ptr<ExerciseDetailRecord> record = FunOpenRecord();
    if (!record)
        return;
    const int n = std::max(Exercise_AddList_Num, 0);
    record->addlistnum = n;
    record->addlistid = Exercise_AddList_Id.mid(0, n);
    record->addlistname = Exercise_AddList_Name.mid(0, n);
    record->addlisttotalnum = Exercise_AddList_TotalNum.mid(0, n);
    record->addlistpassnum = Exercise_AddList_PassNum.mid(0, n);
    record->addlistdata = Exercise_AddList_Data.mid(0, n);
    record->addlistloader.clear();
    for (int i = 0; i < n; ++i) {
        // States other than Loaded are stored as NotLoaded, so the record never carries a load in
        // progress: reopened from it, such a list is simply fetched again.
        const int state = Exercise_AddList_Loader.value(i);
        record->addlistloader.append(state == LoadState::Loaded ? LoadState::Loaded : LoadState::NotLoaded);
    }
}

namespace {

// Writes entry i when the list has it: a list shorter than its count is
// left alone rather than grown into a half-filled entry.
template<typename T>
void setAt(QList<T> &list, qsizetype i, const T &value)
{
    if (i >= 0 && i < list.size())
        list[i] = value;
}

// Entry i, the list grown to hold it.
template<typename T>
T &grownAt(QList<T> &list, qsizetype i)
{
    // Growing to i + 1 fills the gap with defaults; i must not be negative. The returned reference
    // is good until the same list is resized again.
    if (list.size() <= i)
        list.resize(i + 1);
    return list[i];
}

// Position of the first `value` below `count`, -1 when none.
int findIn(const QList<int> &list, int count, int value)
{
    // Entries past the count are stale and must not match, and a count larger than the list must
    // not read past its end.
    const int n = qMin(count, int(list.size()));
    for (int i = 0; i < n; ++i) {
        if (list.at(i) == value)
            return i;
    }
    return -1;
}

// The reply's count `name` into entry i, when the reply has it.
void storeCount(QList<int> &list, qsizetype i, const QHash<QString, int> &reply, const QString &name)
{
    // A name missing from the reply keeps the present value. An index of -1 is ignored, so a
    // failed findIn can be passed straight in.
    if (i >= 0 && i < list.size())
        list[i] = reply.value(name, list.at(i));
}

// The uploaded pass marks, by question id, into one list's marks: the first
// question of each id takes it, an id the list does not hold is skipped.
void applyPasses(const AnswerResultRecord &result, const QList<int> &ids, QList<int> &passes, int count)
{
    // Marks may be fewer than ids; they are grown with 0 first, because setAt skips positions that
    // do not exist.
    if (passes.size() < qMin(count, int(ids.size())))
        passes.resize(qMin(count, int(ids.size())));
    for (int j = 0; j < result.examnum; ++j) {
        bool ok = false;
        // The result carries ids as text. A missing or non-numeric one fails the conversion and is
        // skipped, so it cannot match a question with id 0.
        const int id = result.examid.value(j).toInt(&ok);
        if (!ok)
            continue;
        const int i = findIn(ids, count, id);
        // With ids 7, 9, 7 and a result of "7" marked 1, the first position gets the 1 and the
        // third keeps its mark. If the result has fewer marks than ids, the missing ones are
        // written as 0.
        if (i >= 0)
            setAt(passes, i, result.exampass.value(j));
    }
}

// Names under which the reply holds the counts; storeCount looks them up exactly as written.
const QString PassCount = QStringLiteral("passcnt");
const QString PoemPassCount = QStringLiteral("poetrypasscnt");
const QString PoemCount = QStringLiteral("poetrycnt");

} // namespace

// Loads custom list k into the Custom_Exam_ arrays. A k out of range or a list without a record
// empties them, so questions of the previous list do not linger.
void Var_HomePage::FunFillCustomQuestions(int k)
{
    using V = Var_HomePage;
    const std::shared_ptr<CustomListRecord> record =
        k >= 0 && k < V::Exercise_AddList_Num ? V::Exercise_AddList_Data.value(k) : nullptr;
    const CustomListRecord empty;
    const CustomListRecord &list = record ? *record : empty;
    // The shortest array decides: examnum 4 with array sizes 4, 4, 3 and 4 gives 3, and each index
    // below the count is then valid in all four.
    const int count = std::clamp(list.examnum, 0,
                                 int(std::min({list.examid.size(), list.examwords.size(), list.examword.size(),
                                               list.exampass.size()})));
    V::Custom_Exam_Num = count;
    V::Custom_Exam_Id = list.examid.mid(0, count);
    V::Custom_Exam_Words = list.examwords.mid(0, count);
    V::Custom_Exam_Word = list.examword.mid(0, count);
    V::Custom_Exam_Pass = list.exampass.mid(0, count);
    // The list's total follows the questions really held, which also sets it to 0 when list k has
    // no record yet. The detail record's own total is not written here.
    if (k >= 0 && k < V::Exercise_AddList_Num)
        grownAt(V::Exercise_AddList_TotalNum, k) = count;
}

// Removes a question from list k after it was deleted, updating the open questions, the shared
// record and the detail record. Returns false, with nothing changed, when the question is not
// among the open ones or k is out of range. The Custom_Exam_ arrays must be holding list k, as its
// record is rebuilt from them.
bool Var_HomePage::FunRemoveCustomQuestion(int k, int examId)
{
    using V = Var_HomePage;
    const int count = std::max(V::Custom_Exam_Num, 0);
    // Found by its id: a position is only what it was when the delete went out.
    const int i = int(V::Custom_Exam_Id.mid(0, count).indexOf(examId));
    if (i < 0 || k < 0 || k >= V::Exercise_AddList_Num)
        return false;
    // Read before the arrays change, since the pass count may drop only for a question that was
    // passed.
    const bool passed = V::Custom_Exam_Pass.value(i) == 1;
    int &total = grownAt(V::Exercise_AddList_TotalNum, k);
    int &passNum = grownAt(V::Exercise_AddList_PassNum, k);
    // From total 10 and passed 4, removing a passed question gives 9 and 3, an unpassed one 9 and
    // 4. Neither count goes below 0.
    total = std::max(0, total - 1);
    if (passed)
        passNum = std::max(0, passNum - 1);

    // The shared record, rebuilt in place from the open list without the question.
    std::shared_ptr<CustomListRecord> &shared = grownAt(V::Exercise_AddList_Data, k);
    if (!shared)
        shared = std::make_shared<CustomListRecord>();
    const std::shared_ptr<CustomListRecord> record = shared;
    // Work on copies cut to the count, so stale entries do not get into the record.
    QList<int> ids = V::Custom_Exam_Id.mid(0, count);
    QStringList words = V::Custom_Exam_Words.mid(0, count);
    QStringList word = V::Custom_Exam_Word.mid(0, count);
    QList<int> pass = V::Custom_Exam_Pass.mid(0, count);
    ids.removeAt(i);
    // The other arrays can be shorter than the ids; removing is then skipped where there is no
    // entry i.
    if (i < words.size())
        words.removeAt(i);
    if (i < word.size())
        word.removeAt(i);
    if (i < pass.size())
        pass.removeAt(i);
    // Written into the existing object, not a new one, so other holders of the same pointer see
    // the change too.
    record->examnum = int(ids.size());
    record->examid = ids;
    record->examwords = words;
    record->examword = word;
    record->exampass = pass;
    V::Custom_Exam_Num = record->examnum;
    V::Custom_Exam_Id = ids;
    V::Custom_Exam_Words = words;
    V::Custom_Exam_Word = word;
    V::Custom_Exam_Pass = pass;

    // The detail record is searched by the list's id, since position k belongs to the open arrays.
    // Pointer and counts are set there too, otherwise reopening the exercise would restore the old
    // numbers.
    if (const std::shared_ptr<ExerciseDetailRecord> detail = V::FunOpenRecord()) {
        const int at = V::FunFindCustomList(*detail, V::Exercise_AddList_Id.value(k));
        if (at >= 0) {
            grownAt(detail->addlistdata, at) = record;
            grownAt(detail->addlisttotalnum, at) = V::Exercise_AddList_TotalNum.at(k);
            grownAt(detail->addlistpassnum, at) = V::Exercise_AddList_PassNum.at(k);
        }
    }
    return true;
}

// Adds stored questions to a custom list of the exercise they were sent for. The Custom_Exam_
// arrays are not touched; they show the additions after the next FunFillCustomQuestions.
void Var_HomePage::FunAppendCustomQuestions(int exerciseId, int exerciseSys, int customId, const QList<int> &ids,
                                            const QStringList &words, const QStringList &word)
{
    using V = Var_HomePage;
    // The pupil may have opened another exercise while the request was out. Its lists must not
    // receive these questions.
    if (V::Exercise_Id != exerciseId || V::Exercise_Sys != exerciseSys)
        return;
    const int k = findIn(V::Exercise_AddList_Id, V::Exercise_AddList_Num, customId);
    if (k < 0)
        return;
    const std::shared_ptr<CustomListRecord> list = V::Exercise_AddList_Data.value(k);
    if (!list || V::Exercise_AddList_Loader.value(k) != LoadState::Loaded) {
        // Nothing whole to add to: the next visit fetches the list.
        FunForgetCustomList(exerciseId, exerciseSys, customId);
        return;
    }
    // The record's arrays cut to one length, so the new entries line up.
    const int held = std::clamp(list->examnum, 0,
                                int(std::min({list->examid.size(), list->examwords.size(), list->examword.size(),
                                              list->exampass.size()})));
    // With examnum 5 and array sizes 5, 5, 4 and 5, held is 4. Uncut, the next word would be
    // appended at index 4 of one array and index 5 of the others.
    list->examid.resize(held);
    list->examwords.resize(held);
    list->examword.resize(held);
    list->exampass.resize(held);
    // Entries without a counterpart in all three inputs are left out.
    const int added = int(std::min({ids.size(), words.size(), word.size()}));
    for (int i = 0; i < added; ++i) {
        list->examid.append(ids.at(i));
        list->examwords.append(words.at(i));
        list->examword.append(word.at(i));
        // A new question starts as not passed, so the list's pass count needs no change.
        list->exampass.append(0);
    }
    list->examnum = held + added;
    int &total = grownAt(V::Exercise_AddList_TotalNum, k);
    // Counted on from the shown total, not from the record: 5 and 2 added give 7. A negative total
    // is treated as 0.
    total = std::max(total, 0) + added;

    if (const std::shared_ptr<ExerciseDetailRecord> detail = V::FunOpenRecord()) {
        const int at = V::FunFindCustomList(*detail, customId);
        if (at >= 0) {
            // Keeps the record's pointer and total in line with the open arrays, so both survive
            // the next FunOpenExercise.
            grownAt(detail->addlistdata, at) = list;
            grownAt(detail->addlisttotalnum, at) = total;
        }
    }
}

// Marks a custom list as not loaded in the open arrays and in the detail record, so that its next
// visit fetches it. The questions already held stay in place. Nothing happens unless the named
// exercise is still the open one.
void Var_HomePage::FunForgetCustomList(int exerciseId, int exerciseSys, int customId)
{
    using V = Var_HomePage;
    if (V::Exercise_Id != exerciseId || V::Exercise_Sys != exerciseSys)
        return;
    const int k = findIn(V::Exercise_AddList_Id, V::Exercise_AddList_Num, customId);
    if (k >= 0 && k < V::Exercise_AddList_Loader.size())
        V::Exercise_AddList_Loader[k] = LoadState::NotLoaded;
    // Needed as well as the open flag: a Loaded left here would be copied back on the next
    // FunOpenExercise.
    if (const std::shared_ptr<ExerciseDetailRecord> detail = V::FunOpenRecord()) {
        const int at = V::FunFindCustomList(*detail, customId);
        if (at >= 0 && at < detail->addlistloader.size())
            detail->addlistloader[at] = LoadState::NotLoaded;
    }
}

// Stores the counts returned for a group run. Two places hold them, the open arrays and the detail
// record at position at, and each is updated independently, so a reply that arrives after the
// pupil moved on still reaches the record. The poem counts are written only when poem is set.
void Var_HomePage::FunStoreGroupSituation(int at, int exerciseId, int exerciseSys, int listId, bool poem,
                                          const QHash<QString, int> &reply)
{
    using V = Var_HomePage;
    const bool open = V::Exercise_Id == exerciseId && V::Exercise_Sys == exerciseSys;
    if (open) {
        // Searched by id in each place, since the open arrays and the record may order or cut
        // their groups differently. A result of -1 makes storeCount do nothing.
        const int g = findIn(V::Exercise_List_Id, V::Exercise_List_Num, listId);
        storeCount(V::Exercise_List_PassNum, g, reply, PassCount);
        if (poem && g >= 0) {
            storeCount(V::Exercise_List_ShiCi_PassNum, g, reply, PoemPassCount);
            storeCount(V::Exercise_List_ShiCi_TotalNum, g, reply, PoemCount);
        }
    }
    // A position out of range gives null here, as does a detail that is not loaded; the open
    // arrays have been served by then.
    const std::shared_ptr<ExerciseDetailRecord> record = V::HP_Exercise_Data.value(at);
    if (!record)
        return;
    const int g = findIn(record->listid, record->listnum, listId);
    if (g < 0)
        return;
    storeCount(record->listpassnum, g, reply, PassCount);
    if (poem) {
        storeCount(record->listshicipassnum, g, reply, PoemPassCount);
        storeCount(record->listshicitotalnum, g, reply, PoemCount);
    }
}

// Stores the outcome of a custom list run: the pass count from the reply and the single marks from
// the uploaded result. Counts go to the open arrays and the detail record, marks to the question
// records and, if this list is the chosen one, to the Custom_Exam_ copies.
void Var_HomePage::FunStoreCustomSituation(int at, int exerciseId, int exerciseSys, int customId,
                                           const QHash<QString, int> &reply, const AnswerResultRecord &result)
{
    using V = Var_HomePage;
    // Collects the question records to mark, from the open arrays and from the detail record, as
    // the two can hold different objects.
    QList<std::shared_ptr<CustomListRecord>> questions;

    const bool open = V::Exercise_Id == exerciseId && V::Exercise_Sys == exerciseSys;
    if (open) {
        const int k = findIn(V::Exercise_AddList_Id, V::Exercise_AddList_Num, customId);
        if (k >= 0) {
            storeCount(V::Exercise_AddList_PassNum, k, reply, PassCount);
            // May append a null pointer when the questions were not loaded; the loop at the end
            // skips it.
            questions.append(V::Exercise_AddList_Data.value(k));
        }
        // The open list's questions, when they are this list's.
        if (k >= 0 && k == V::Exercise_AddList_NowDo)
            applyPasses(result, V::Custom_Exam_Id, V::Custom_Exam_Pass, V::Custom_Exam_Num);
    }

    // Done whether or not the exercise is open, so the record is current when the pupil returns to
    // it.
    if (const std::shared_ptr<ExerciseDetailRecord> record = V::HP_Exercise_Data.value(at)) {
        const int r = V::FunFindCustomList(*record, customId);
        if (r >= 0) {
            storeCount(record->addlistpassnum, r, reply, PassCount);
            questions.append(record->addlistdata.value(r));
        }
    }

    // One object as a rule, shared by the open copies and the record; the
    // marks go in by id, so a second pass over the same object is harmless.
    for (const std::shared_ptr<CustomListRecord> &list : std::as_const(questions)) {
        if (list)
            applyPasses(result, list->examid, list->exampass, list->examnum);
    }
}
