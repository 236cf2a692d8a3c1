/*
 * Sends the deletion of items from the open lesson together with the counts that remain, and
 * stores those counts afterwards. The constructor notes the lesson's id and starts
 * WordListDeletion; FunAssCounts fills the figures to send and keeps copies in members, and
 * FunStoreCounts writes these copies to the tables. Both rely on lessonIsSame to tell whether the
 * lesson is still in place.
 */
#include "LanguageListen/Net/Net_LL_DeleteCourseWords.h"

#include "LanguageListen/Ass/Ass_LL_CouseData.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {
using V = Var_LanguageListen;
}

Net_LL_DeleteCourseWords::Net_LL_DeleteCourseWords(const DeleteWordsData &data, QObject *context)
    : WordListDeletion(data, context)
    , int_Unit_Num(V::LL_ShowUnit)
    , int_Course_Num(V::LL_ShowCourse)
{
    // Both levels of the id table are checked before at(), which does not tolerate an index out of
    // range.
    m_known = V::hasCourse(int_Unit_Num, int_Course_Num) && int_Unit_Num < V::LL_Unit_CourseId.size()
        && int_Course_Num < V::LL_Unit_CourseId.at(int_Unit_Num).size();
    if (m_known)
        int_CourseId = V::LL_Unit_CourseId.at(int_Unit_Num).at(int_Course_Num);
    // Must follow the lookup above: with m_known still false, FunAssCounts would refuse the
    // lesson.
    start();
}

// Beyond identity, this checks that the four count tables reach this unit and lesson, so
// FunStoreCounts can index them directly. The default of -1 keeps a missing id entry from passing
// as id 0.
bool Net_LL_DeleteCourseWords::lessonIsSame() const
{
    const int unit = int_Unit_Num;
    const int course = int_Course_Num;
    return m_known && V::LL_BookId == int_BookId && V::hasCourse(unit, course)
        && V::LL_Unit_CourseId.value(unit).value(course, -1) == int_CourseId
        && unit < V::LL_Unit_CoursePassNum.size() && course < V::LL_Unit_CoursePassNum.at(unit).size()
        && unit < V::LL_Unit_CourseTotalNum.size() && course < V::LL_Unit_CourseTotalNum.at(unit).size()
        && unit < V::LL_Unit_PassNum.size() && unit < V::LL_Unit_TotalNum.size();
}

bool Net_LL_DeleteCourseWords::FunAssCounts(Counted *counted)
{
    // Counts of an unloaded lesson would be zeros, and the server keeps them.
    if (!lessonIsSame() || !V::courseData(int_Unit_Num, int_Course_Num))
        return false;
    // The caller has already removed the items from the record, so this recount gives the figures
    // after the deletion.
    const Ass_LL_CouseData counts(int_Unit_Num, int_Course_Num);
    counted->customid = QString();
    // The lesson's id travels in firstletterid and customid stays empty; a custom list does the
    // reverse.
    counted->firstletterid = QString::number(int_CourseId);
    counted->list = {counts.int_CourseWord_PassNum, counts.int_CourseWord_TotalNum, counts.int_CourseWords_PassNum,
                     counts.int_CourseWords_TotalNum};
    counted->book = {counts.int_WrongWord_PassNum, counts.int_WrongWord_TotalNum, counts.int_WrongWords_PassNum,
                     counts.int_WrongWords_TotalNum};
    // Kept for FunStoreCounts, so that what is stored matches what was sent even if the words
    // change in between. The list and book figures are picked with int_Count_Mode.
    m_coursePass = counted->list.pass(int_Count_Mode);
    m_courseTotal = counted->list.total(int_Count_Mode);
    m_unitPass = counts.int_Unit_PassNum;
    m_unitTotal = counts.int_Unit_TotalNum;
    m_wrongPass = counted->book.pass(int_Count_Mode);
    m_wrongTotal = counted->book.total(int_Count_Mode);
    return true;
}

void Net_LL_DeleteCourseWords::FunStoreCounts()
{
    // Another book by now: its study list brought its own counts.
    if (V::LL_BookId != int_BookId)
        return;
    // These belong to the whole book, so they are stored even when the lesson has since been
    // replaced.
    V::LL_Wrong_PassNum = m_wrongPass;
    V::LL_Wrong_TotalNum = m_wrongTotal;
    if (!lessonIsSame())
        return;
    V::LL_Unit_CoursePassNum[int_Unit_Num][int_Course_Num] = m_coursePass;
    V::LL_Unit_CourseTotalNum[int_Unit_Num][int_Course_Num] = m_courseTotal;
    V::LL_Unit_PassNum[int_Unit_Num] = m_unitPass;
    V::LL_Unit_TotalNum[int_Unit_Num] = m_unitTotal;
}
