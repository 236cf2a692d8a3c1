/*
 * Gives the dictation area's shared state its storage and starting values, and looks things up in
 * it. Everything is static, so one set of values serves the whole program. The lookups test an
 * index against both the stored count and the real list sizes, since the two can differ, and
 * answer false, null or -1 instead of reading outside a list. They change none of the shared
 * state.
 */
#include "LanguageListen/Var_LanguageListen.h"

#include <algorithm>

NextFaceCallback Var_LanguageListen::fun_Exit_Face;

int Var_LanguageListen::LL_HasPlay_Sound = 0;
int Var_LanguageListen::LL_HasShow_Pinyin = 0;
int Var_LanguageListen::LL_HasShow_Pass = 0;
int Var_LanguageListen::LL_BookId = 0;
int Var_LanguageListen::LL_StudyDetail = 1;
int Var_LanguageListen::LL_NowOpen = 0;
// NoShowY is a compile-time constant, so this start value doesn't depend on the order in which
// statics are initialised.
double Var_LanguageListen::LL_NowShow_Y = Var_LanguageListen::NoShowY;

int Var_LanguageListen::LL_Book_Num = 0;
QList<int> Var_LanguageListen::LL_Book_Id;
QStringList Var_LanguageListen::LL_Book_Name;
QList<int> Var_LanguageListen::LL_Book_Sys;
QList<int> Var_LanguageListen::LL_Book_HasClass;
QList<int> Var_LanguageListen::LL_Book_HasChoose;
// Must not start at 0, which is a valid index; -1 makes chosenBookSys() return false until a book
// is chosen.
int Var_LanguageListen::LL_NowChoose_Book = -1;

int Var_LanguageListen::LL_Wrong_PassNum = 0;
int Var_LanguageListen::LL_Wrong_TotalNum = 0;

int Var_LanguageListen::LL_Unit_Num = 0;
QList<int> Var_LanguageListen::LL_Unit_Id;
QStringList Var_LanguageListen::LL_Unit_Name;
QList<int> Var_LanguageListen::LL_Unit_PassNum;
QList<int> Var_LanguageListen::LL_Unit_TotalNum;
QList<int> Var_LanguageListen::LL_Unit_CourseNum;
QList<QList<int>> Var_LanguageListen::LL_Unit_CourseId;
QList<QStringList> Var_LanguageListen::LL_Unit_CourseName;
QList<QList<int>> Var_LanguageListen::LL_Unit_CoursePassNum;
QList<QList<int>> Var_LanguageListen::LL_Unit_CourseTotalNum;
QList<QList<std::shared_ptr<DictationListRecord>>> Var_LanguageListen::LL_Unit_CourseData;
QList<QList<int>> Var_LanguageListen::LL_Unit_CourseLoader;

int Var_LanguageListen::LL_Custom_Num = 0;
QList<int> Var_LanguageListen::LL_Custom_Id;
QStringList Var_LanguageListen::LL_Custom_Name;
QList<int> Var_LanguageListen::LL_Custom_PassNum;
QList<int> Var_LanguageListen::LL_Custom_TotalNum;
QList<std::shared_ptr<DictationListRecord>> Var_LanguageListen::LL_Custom_Data;
QList<int> Var_LanguageListen::LL_Custom_Loader;

int Var_LanguageListen::LL_WrongExam_Num = 0;
QList<int> Var_LanguageListen::LL_WrongExam_Id;
QList<int> Var_LanguageListen::LL_WrongExam_Sys;
QStringList Var_LanguageListen::LL_WrongExam_Word;
QStringList Var_LanguageListen::LL_WrongExam_Words;
QStringList Var_LanguageListen::LL_WrongExam_Pinyin;
QStringList Var_LanguageListen::LL_WrongExam_Pinyin_Other;
QList<int> Var_LanguageListen::LL_WrongExam_Pass;
QList<QList<int>> Var_LanguageListen::LL_WrongExam_PassResult;

int Var_LanguageListen::LL_Exam_Num = 0;
QList<int> Var_LanguageListen::LL_Exam_Id;
QList<int> Var_LanguageListen::LL_Exam_Sys;
QStringList Var_LanguageListen::LL_Exam_Word;
QStringList Var_LanguageListen::LL_Exam_Words;
QStringList Var_LanguageListen::LL_Exam_Pinyin;
QStringList Var_LanguageListen::LL_Exam_Pinyin_Other;
QList<int> Var_LanguageListen::LL_Exam_Pass;
QList<QList<int>> Var_LanguageListen::LL_Exam_PassResult;
QList<std::shared_ptr<Sound>> Var_LanguageListen::LL_Exam_WordSound;
QList<int> Var_LanguageListen::LL_Exam_WordSound_Success;
QList<std::shared_ptr<Sound>> Var_LanguageListen::LL_Exam_WordsSound;
QList<int> Var_LanguageListen::LL_Exam_WordsSound_Success;

int Var_LanguageListen::LL_ShowStart_Type = 1;
int Var_LanguageListen::LL_ShowUnit = 0;
int Var_LanguageListen::LL_ShowCourse = 0;
int Var_LanguageListen::LL_ShowCustom = 0;

bool Var_LanguageListen::hasCourse(int unit, int course)
{
    // The order matters: each size test has to pass before the at() that relies on it. With
    // LL_Unit_Num 2 and five entries left in the lists, unit 3 is refused by the count although
    // at(3) would work.
    return unit >= 0 && unit < LL_Unit_Num && unit < LL_Unit_CourseNum.size() && course >= 0
        && course < LL_Unit_CourseNum.at(unit) && unit < LL_Unit_CourseData.size()
        && course < LL_Unit_CourseData.at(unit).size();
}

std::shared_ptr<DictationListRecord> Var_LanguageListen::courseData(int unit, int course)
{
    // The caller gets a shared pointer of its own, so the record stays alive even if a reload
    // replaces the list entry.
    return hasCourse(unit, course) ? LL_Unit_CourseData.at(unit).at(course) : nullptr;
}

bool Var_LanguageListen::chosenBookSys(int *sys)
{
    // The sign is tested first, so -1 never reaches at(). The caller must pass a valid pointer, as
    // sys is written without a null test.
    if (LL_NowChoose_Book < 0 || LL_NowChoose_Book >= LL_Book_Num || LL_NowChoose_Book >= LL_Book_Sys.size())
        return false;
    *sys = LL_Book_Sys.at(LL_NowChoose_Book);
    return true;
}

int Var_LanguageListen::customIndexOf(int bookId, int customId)
{
    if (LL_BookId != bookId)
        return -1;
    // Only the entries below the count are lists; the rest are left over.
    const qsizetype count = std::min<qsizetype>({qsizetype(std::max(LL_Custom_Num, 0)), LL_Custom_Id.size(),
                                                 LL_Custom_Loader.size()});
    // With LL_Custom_Num 3, five ids and two loader entries, two entries are searched. An index
    // found here is therefore valid for LL_Custom_Id and LL_Custom_Loader, but the sizes of the
    // other custom arrays are not checked. A negative count searches nothing.
    for (qsizetype k = 0; k < count; ++k) {
        if (LL_Custom_Id.at(k) == customId)
            return int(k);
    }
    return -1;
}
