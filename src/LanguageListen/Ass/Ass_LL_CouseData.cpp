/*
 * Takes a snapshot of pass and total counts for a lesson, the wrong-word book and the lesson's
 * unit. The constructor counts the lesson's record and the book afresh, then sums the unit lesson
 * by lesson. The accessors look at LL_StudyDetail on each call, so a mode change after
 * construction alters what they return but not the unit sums already taken.
 */
#include "LanguageListen/Ass/Ass_LL_CouseData.h"

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/Var_LanguageListen.h"

Ass_LL_CouseData::Ass_LL_CouseData(int unit, int course) : int_Unit_Num(unit), int_Course_Num(course)
{
    using V = Var_LanguageListen;
    obj_Exam_Data = V::courseData(unit, course);
    if (obj_Exam_Data) {
        const ListCounts lesson = ListCounts::of(*obj_Exam_Data);
        int_CourseWord_PassNum = lesson.wordPass;
        int_CourseWord_TotalNum = lesson.wordTotal;
        int_CourseWords_PassNum = lesson.wordsPass;
        int_CourseWords_TotalNum = lesson.wordsTotal;
    }
    const ListCounts book = ListCounts::ofWrongBook();
    int_WrongWord_PassNum = book.wordPass;
    int_WrongWord_TotalNum = book.wordTotal;
    int_WrongWords_PassNum = book.wordsPass;
    int_WrongWords_TotalNum = book.wordsTotal;

    if (unit < 0 || unit >= V::LL_Unit_Num)
        return;
    const int lessons = V::LL_Unit_CourseNum.value(unit);
    const QList<int> passNums = V::LL_Unit_CoursePassNum.value(unit);
    const QList<int> totalNums = V::LL_Unit_CourseTotalNum.value(unit);
    for (int t = 0; t < lessons; ++t) {
        if (t == course) {
            // Reads the lesson fields through the accessors, so they must be filled before this
            // loop. Without a loaded record this lesson adds 0, and its stored count is not used
            // instead.
            int_Unit_PassNum += coursePassNum();
            int_Unit_TotalNum += courseTotalNum();
        } else {
            int_Unit_PassNum += passNums.value(t);
            int_Unit_TotalNum += totalNums.value(t);
        }
    }
}

int Ass_LL_CouseData::coursePassNum() const
{
    return Var_LanguageListen::LL_StudyDetail == 2 ? int_CourseWords_PassNum : int_CourseWord_PassNum;
}

int Ass_LL_CouseData::courseTotalNum() const
{
    return Var_LanguageListen::LL_StudyDetail == 2 ? int_CourseWords_TotalNum : int_CourseWord_TotalNum;
}
