/*
 * Holds the module's shared state as static members, with helpers that keep it consistent. Lists
 * describing the same things run in parallel: one index across them is one entry, and a separate
 * count says how many are valid. The exercise and redo helpers change their parallel lists
 * together with the count. Counters and print caches kept by subject are reached through switches
 * that return a reference.
 */
#include "DivozOdedur/Var_DivozOdedur.h"

#include "Platform/Sound.h"

#include <algorithm>

// An unknown subject number gives an empty name, not a fallback label.
QString WK_Subject::name(int subject)
{
    switch (subject) {
    case Language:
        return QStringLiteral("语文");
    case Math:
        return QStringLiteral("数学");
    case English:
        return QStringLiteral("英语");
    case Other:
        return QStringLiteral("其他");
    default:
        return {};
    }
}

// A LoaderPage of 0 means that no page is in yet, which is the state Show_WK_Print::FunGetData
// checks before it waits for a first page. The lists are emptied along with their counts, so no
// old index stays readable.
void PrintCache::clear()
{
    LoaderPage = 0;
    StartDate.clear();
    OverDate.clear();
    TotalNum = 0;
    Exam_Num = 0;
    Exam_Id.clear();
    Exam_Date.clear();
    Exam_Thumbnail.clear();
    Exam_Picture.clear();
    Exam_PictureLoader.clear();
    Exam_PictureAddress.clear();
}

NextFaceCallback Var_DivozOdedur::fun_Exit_Face;
double Var_DivozOdedur::WK_Show_Y = Var_DivozOdedur::ListTopY;
int Var_DivozOdedur::WK_DoPassExam = 0;
int Var_DivozOdedur::WK_HandlePat_ScreenType = 0;
// Show_WK_KeyToExercise::FunOpenEntry writes one of these two before it starts the next screen,
// depending on the kind of entry.
int Var_DivozOdedur::WK_Pat_ShowSubject = 0;
int Var_DivozOdedur::WK_Exercise_NowShow = 0;

int Var_DivozOdedur::WK_UnHandlePat_TotalNum = 0;
int Var_DivozOdedur::WK_LanguagePat_TotalNum = 0;
int Var_DivozOdedur::WK_MathPat_TotalNum = 0;
int Var_DivozOdedur::WK_EnglishPat_TotalNum = 0;
int Var_DivozOdedur::WK_OtherPat_TotalNum = 0;
int Var_DivozOdedur::WK_LanguagePat_PassNum = 0;
int Var_DivozOdedur::WK_MathPat_PassNum = 0;
int Var_DivozOdedur::WK_EnglishPat_PassNum = 0;
int Var_DivozOdedur::WK_OtherPat_PassNum = 0;

// Index i in each of the eight lists below is the same exercise, and this count, not a list's own
// size, says how many are valid.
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
    // With a count of 3 and five stored values, the last two are cut. A list shorter than the
    // count is not padded. The names are cut separately because their list has another type.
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

// The new exercise goes to the front, so each existing one moves up by one: what was at index 2 is
// at 3 afterwards, and an index kept from before the call is off by one.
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

// Id and sys identify an exercise together, so an equal id under another sys stays. Each list must
// hold at least WK_Exercise_Num values, since dropStale only shortens.
void Var_DivozOdedur::FunRemoveExercise(int id, int sys)
{
    dropStale();
    // Walking down from the end keeps the indexes still to be visited valid, and duplicates all
    // go. For ids 5, 7, 7, 9 under one sys, removing 7 takes out index 2, then index 1, leaving 5,
    // 9 and a count of 2.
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
    // The count goes to 0 first, which makes dropStale cut each list to nothing.
    WK_Exercise_Num = 0;
    dropStale();
}

// The reference lets callers write the counter as well as read it. An unknown subject gets a
// scratch value, set back to 0 on each such call, so a write to it never reaches a real counter.
int &Var_DivozOdedur::FunPatTotalNum(int subject)
{
    static int stray = 0;
    switch (subject) {
    case WK_Subject::Language:
        return WK_LanguagePat_TotalNum;
    case WK_Subject::Math:
        return WK_MathPat_TotalNum;
    case WK_Subject::English:
        return WK_EnglishPat_TotalNum;
    case WK_Subject::Other:
        return WK_OtherPat_TotalNum;
    default:
        stray = 0;
        return stray;
    }
}

// Has a stray value of its own, so a total and a pass count fetched for an unknown subject do not
// share storage.
int &Var_DivozOdedur::FunPatPassNum(int subject)
{
    static int stray = 0;
    switch (subject) {
    case WK_Subject::Language:
        return WK_LanguagePat_PassNum;
    case WK_Subject::Math:
        return WK_MathPat_PassNum;
    case WK_Subject::English:
        return WK_EnglishPat_PassNum;
    case WK_Subject::Other:
        return WK_OtherPat_PassNum;
    default:
        stray = 0;
        return stray;
    }
}

int Var_DivozOdedur::WK_UnHandlePat_Num = 0;
QList<QImage> Var_DivozOdedur::WK_UnHandlePat_Picture;
QList<QByteArray> Var_DivozOdedur::WK_UnHandlePat_Picture_Data;
QStringList Var_DivozOdedur::WK_UnHandlePat_Gestures;
// Both copies of the last photograph, written by Show_WK_PictureHandle::FunShowPicture and read
// again when Show_WK_PictureApply cuts another question from it.
QImage Var_DivozOdedur::WK_HandlePat_OldPicture1;
QImage Var_DivozOdedur::WK_HandlePat_OldPicture2;
int Var_DivozOdedur::WK_HandlePat_Num = 0;
QList<int> Var_DivozOdedur::WK_HandlePat_Id;
QList<QImage> Var_DivozOdedur::WK_HandlePat_Picture;
QList<int> Var_DivozOdedur::WK_HandlePat_Picture_Id;
QStringList Var_DivozOdedur::WK_HandlePat_Gestures;
QList<int> Var_DivozOdedur::WK_HandlePat_Subject;
QList<int> Var_DivozOdedur::WK_HandlePat_QuestionType;
QList<int> Var_DivozOdedur::WK_HandlePat_Answer;
QStringList Var_DivozOdedur::WK_HandlePat_Explain;
QStringList Var_DivozOdedur::WK_HandlePat_Knowledge;

// The redo batch, one index per question across the lists. FunSetPatExam replaces them all and
// FunRemovePatExam shortens them, each keeping this count in step.
int Var_DivozOdedur::Pat_Exam_Num = 0;
QList<int> Var_DivozOdedur::Pat_Exam_Id;
QList<int> Var_DivozOdedur::Pat_Exam_Pass;
QList<QImage> Var_DivozOdedur::Pat_Exam_Picture;
QList<std::shared_ptr<Sound>> Var_DivozOdedur::Pat_Exam_Sound;
QList<int> Var_DivozOdedur::Pat_Exam_Sound_Success;
QStringList Var_DivozOdedur::Pat_Exam_Gestures;
QList<int> Var_DivozOdedur::Pat_Exam_QuestionType;
QList<int> Var_DivozOdedur::Pat_Exam_Answer;
QStringList Var_DivozOdedur::Pat_Exam_Explain;

namespace {
// Cuts a list to n values or pads it with the fallback: for n of 3, {4, 8} with fallback -1
// becomes {4, 8, -1}. The caller must pass n of 0 or more, because mid takes a negative length as
// the whole rest of the list.
template<typename T>
QList<T> firstOf(const QList<T> &list, int n, const T &fallback = T())
{
    QList<T> out = list.mid(0, n);
    while (out.size() < n)
        out.append(fallback);
    return out;
}
} // namespace

void Var_DivozOdedur::FunSetPatExam(const KeyExamData &batch)
{
    // Every array as long as the count, so no reader runs off a short one.
    const int n = std::max(0, batch.examnum);
    Pat_Exam_Num = n;
    Pat_Exam_Id = firstOf(batch.examid, n);
    Pat_Exam_Pass = firstOf(batch.exampass, n);
    Pat_Exam_Picture = firstOf(batch.exampicture, n);
    Pat_Exam_Sound = firstOf(batch.examsound, n);
    // Sound success is padded with 2 and the answer with -1, so a missing value there reads
    // differently from a stored 0.
    Pat_Exam_Sound_Success = firstOf(batch.examsoundsuccess, n, 2);
    Pat_Exam_Gestures = firstOf(batch.examgestures, n);
    Pat_Exam_QuestionType = firstOf(batch.examquestiontype, n);
    Pat_Exam_Answer = firstOf(batch.examanswer, n, -1);
    Pat_Exam_Explain = firstOf(batch.examexplain, n);
}

void Var_DivozOdedur::FunRemovePatExam(int index)
{
    // The index is checked against the count first, so a refused call changes neither the lists
    // nor the count. After a removal, later questions move down by one.
    if (index < 0 || index >= Pat_Exam_Num)
        return;
    // A generic lambda, since the lists differ in element type. The size check skips a list too
    // short to hold the index.
    const auto drop = [index](auto &list) {
        if (index < list.size())
            list.removeAt(index);
    };
    drop(Pat_Exam_Id);
    drop(Pat_Exam_Pass);
    drop(Pat_Exam_Picture);
    drop(Pat_Exam_Sound);
    drop(Pat_Exam_Sound_Success);
    drop(Pat_Exam_Gestures);
    drop(Pat_Exam_QuestionType);
    drop(Pat_Exam_Answer);
    drop(Pat_Exam_Explain);
    --Pat_Exam_Num;
}

int Var_DivozOdedur::Key_HasStart = 0;
// Index of the run's current entry; the run is over once it reaches Key_List_Num, which
// Show_WK_KeyToExercise checks first.
int Var_DivozOdedur::Key_NowShow = 0;
int Var_DivozOdedur::Key_List_Num = 0;
QList<int> Var_DivozOdedur::Key_List_Type;
QList<int> Var_DivozOdedur::Key_List_DoNum;
// Show_WK_KeyToExercise sets an entry's record to null when it asks for it and fills it in before
// marking the entry as loaded.
QList<std::shared_ptr<KeyExamData>> Var_DivozOdedur::Key_List_ExamData;
QList<int> Var_DivozOdedur::Key_List_ExamLoader;

int Var_DivozOdedur::Print_Show_Type = 0;
PrintCache Var_DivozOdedur::Print_Language;
PrintCache Var_DivozOdedur::Print_Math;
PrintCache Var_DivozOdedur::Print_English;
PrintCache Var_DivozOdedur::Print_Other;

// Callers work on the cache itself, not a copy. An unknown subject gets a stray cache rebuilt on
// each such call, which also resets it for anyone still holding a reference from an earlier one.
PrintCache &Var_DivozOdedur::FunPrint(int subject)
{
    static PrintCache stray;
    switch (subject) {
    case WK_Subject::Language:
        return Print_Language;
    case WK_Subject::Math:
        return Print_Math;
    case WK_Subject::English:
        return Print_English;
    case WK_Subject::Other:
        return Print_Other;
    default:
        stray = PrintCache();
        return stray;
    }
}

int Var_DivozOdedur::PrintFile_Num = 0;
QList<int> Var_DivozOdedur::PrintFile_Id;
QStringList Var_DivozOdedur::PrintFile_Date;
QList<int> Var_DivozOdedur::PrintFile_Subject;
QStringList Var_DivozOdedur::PrintFile_Address;
