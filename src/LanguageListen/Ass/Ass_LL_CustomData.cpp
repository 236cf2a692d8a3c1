/*
 * Takes a snapshot of pass and total counts for a custom word list and the wrong-word book. The
 * constructor fills both modes' pairs, and the accessors choose between them by LL_StudyDetail at
 * the time of the call.
 */
#include "LanguageListen/Ass/Ass_LL_CustomData.h"

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/Var_LanguageListen.h"

Ass_LL_CustomData::Ass_LL_CustomData(int custom) : int_Custom_Num(custom)
{
    using V = Var_LanguageListen;
    // An index outside the lists leaves the record null, as does a slot without one; the list's
    // counts then stay 0 while the book is still counted.
    if (custom >= 0 && custom < V::LL_Custom_Num)
        obj_Exam_Data = V::LL_Custom_Data.value(custom);
    if (obj_Exam_Data) {
        const ListCounts list = ListCounts::of(*obj_Exam_Data);
        int_CustomWord_PassNum = list.wordPass;
        int_CustomWord_TotalNum = list.wordTotal;
        int_CustomWords_PassNum = list.wordsPass;
        int_CustomWords_TotalNum = list.wordsTotal;
    }
    const ListCounts book = ListCounts::ofWrongBook();
    int_WrongWord_PassNum = book.wordPass;
    int_WrongWord_TotalNum = book.wordTotal;
    int_WrongWords_PassNum = book.wordsPass;
    int_WrongWords_TotalNum = book.wordsTotal;
}

int Ass_LL_CustomData::customPassNum() const
{
    return Var_LanguageListen::LL_StudyDetail == 2 ? int_CustomWords_PassNum : int_CustomWord_PassNum;
}

int Ass_LL_CustomData::customTotalNum() const
{
    return Var_LanguageListen::LL_StudyDetail == 2 ? int_CustomWords_TotalNum : int_CustomWord_TotalNum;
}
