/*
 * Reports a finished run over one lesson and brings the study list's figures up to date. The
 * constructor fixes the lesson by place and id and hands ListSituation a recount built on
 * Ass_LL_CouseData, which also fills the unit sums kept in this object. FunStoreCounts then copies
 * lesson and unit figures into the tables of Var_LanguageListen, provided the same lesson is still
 * there.
 */
#include "LanguageListen/Net/Net_LL_CourseSituation.h"

#include "LanguageListen/Ass/Ass_LL_CouseData.h"
#include "LanguageListen/Var_LanguageListen.h"

namespace {
using V = Var_LanguageListen;
}

Net_LL_CourseSituation::Net_LL_CourseSituation(const ListenUpData &data)
    : ListSituation(data)
    , int_Unit_Num(V::LL_ShowUnit)
    , int_Course_Num(V::LL_ShowCourse)
{
    const std::shared_ptr<DictationListRecord> record = V::courseData(int_Unit_Num, int_Course_Num);
    if (!record) {
        FunFailLater();
        return;
    }
    // Set before FunUpData, because FunStoreCounts compares this id with the one then at the
    // place.
    int_Course_Id = V::LL_Unit_CourseId.value(int_Unit_Num).value(int_Course_Num);
    // Counts has room for the list and the wrong-word book only, so the unit sums leave the
    // recount through members.
    FunUpData(record, [this] {
        const Ass_LL_CouseData counter(int_Unit_Num, int_Course_Num);
        int_Unit_PassNum = counter.int_Unit_PassNum;
        int_Unit_TotalNum = counter.int_Unit_TotalNum;
        return Counts{counter.int_CourseWord_PassNum,  counter.int_CourseWord_TotalNum,
                      counter.int_CourseWords_PassNum, counter.int_CourseWords_TotalNum,
                      counter.int_WrongWord_PassNum,   counter.int_WrongWord_TotalNum,
                      counter.int_WrongWords_PassNum,  counter.int_WrongWords_TotalNum};
    }, QString::number(int_Course_Id), QString());
}

void Net_LL_CourseSituation::FunStoreCounts()
{
    // The lesson must still stand where it stood, in the same book.
    if (V::LL_BookId != int_BookId || !V::hasCourse(int_Unit_Num, int_Course_Num)
        || V::LL_Unit_CourseId.value(int_Unit_Num).value(int_Course_Num, -1) != int_Course_Id)
        return;
    // Mode 2 takes the phrase counts, any other mode the word counts: with 3 of 10 words and 2 of
    // 4 phrases passed, mode 2 stores 2 and 4.
    const bool phrase = V::LL_StudyDetail == 2;
    // Checks the lesson index only; the unit row must exist, which each call tests first. A row
    // too short is left as it is, not grown.
    const auto store = [this](QList<QList<int>> &table, int value) {
        QList<int> &lessons = table[int_Unit_Num];
        if (int_Course_Num < lessons.size())
            lessons[int_Course_Num] = value;
    };
    if (int_Unit_Num < V::LL_Unit_CoursePassNum.size())
        store(V::LL_Unit_CoursePassNum, phrase ? obj_Counts.listWordsPass : obj_Counts.listWordPass);
    if (int_Unit_Num < V::LL_Unit_CourseTotalNum.size())
        store(V::LL_Unit_CourseTotalNum, phrase ? obj_Counts.listWordsTotal : obj_Counts.listWordTotal);
    if (int_Unit_Num < V::LL_Unit_PassNum.size())
        V::LL_Unit_PassNum[int_Unit_Num] = int_Unit_PassNum;
    if (int_Unit_Num < V::LL_Unit_TotalNum.size())
        V::LL_Unit_TotalNum[int_Unit_Num] = int_Unit_TotalNum;
}
