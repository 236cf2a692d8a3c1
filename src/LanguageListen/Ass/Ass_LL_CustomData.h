#pragma once

#include "LanguageListen/DictationListRecord.h"

#include <memory>

// Both modes' counts of one loaded custom word list and of the wrong-word
// book, computed once, when built.
class Ass_LL_CustomData
{
public:
    explicit Ass_LL_CustomData(int custom);

    int int_Custom_Num = 0;
    int int_CustomWord_PassNum = 0;   // lxnr1passcnt
    int int_CustomWord_TotalNum = 0;  // lxnr1totalcnt
    int int_CustomWords_PassNum = 0;  // lxnr2passcnt
    int int_CustomWords_TotalNum = 0; // lxnr2totalcnt
    int int_WrongWord_PassNum = 0;
    int int_WrongWord_TotalNum = 0;
    int int_WrongWords_PassNum = 0;
    int int_WrongWords_TotalNum = 0;
    std::shared_ptr<DictationListRecord> obj_Exam_Data;

    int customPassNum() const;
    int customTotalNum() const;
};
