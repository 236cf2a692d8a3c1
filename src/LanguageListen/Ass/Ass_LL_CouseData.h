#pragma once

#include "LanguageListen/DictationListRecord.h"

#include <memory>

// Both modes' counts of one loaded lesson and of the wrong-word book, and
// the unit's counts in the current mode: the other lessons' stored counts
// joined with this lesson's fresh ones. Computed once, when built.
class Ass_LL_CouseData
{
public:
    Ass_LL_CouseData(int unit, int course);

    int int_Unit_Num = 0;
    int int_Course_Num = 0;
    int int_Unit_PassNum = 0;
    int int_Unit_TotalNum = 0;
    int int_CourseWord_PassNum = 0;   // lxnr1passcnt
    int int_CourseWord_TotalNum = 0;  // lxnr1totalcnt
    int int_CourseWords_PassNum = 0;  // lxnr2passcnt
    int int_CourseWords_TotalNum = 0; // lxnr2totalcnt
    int int_WrongWord_PassNum = 0;    // lxnr1passcnt_ct
    int int_WrongWord_TotalNum = 0;   // lxnr1totalcnt_ct
    int int_WrongWords_PassNum = 0;   // lxnr2passcnt_ct
    int int_WrongWords_TotalNum = 0;  // lxnr2totalcnt_ct
    std::shared_ptr<DictationListRecord> obj_Exam_Data;

    // The lesson's pair in the current mode.
    int coursePassNum() const;
    int courseTotalNum() const;
};
