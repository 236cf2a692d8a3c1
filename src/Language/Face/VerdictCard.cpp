/*
 * Flips the verdict of a listed item and keeps the parallel per-item lists in step with it.
 * ExamItemBtn rewrites the item's result, flags and counts and redraws its row, and FunRecount and
 * FunUpData later read the same lists.
 */
#include "Language/Face/VerdictCard.h"

#include "Platform/MovieClip.h"

void VerdictCard::ExamItemBtn(int index)
{
    if (index < 0 || index >= int_Exam_Num)
        return;
    const int entry = arr_Exam_AssNum.at(index);
    const bool right = arr_Exam_User_Result.at(index) == RightResult;
    const ItemMark drill = FunDrillMark(entry);
    // The first argument is the verdict before the tap, since the result list is changed only
    // afterwards.
    const ItemMark mark = FunTurnMark(right ? 1 : 0, drill.donum, drill.wrongnum);
    arr_Exam_User_Result[index] = right ? WrongResult : RightResult;
    arr_Exam_SelectPass[index] = mark.pass;
    arr_Exam_WritePass[index] = mark.pass;
    arr_Exam_User_DoNum[index] = mark.donum;
    arr_Exam_User_WrongNum[index] = mark.wrongnum;
    arr_Exam_User_Pass[index] = right ? FunPassTurnedWrong(entry) : 1;
    FunShowResult(index);
}

void VerdictCard::FunShowResult(int index)
{
    DisplayObject *item = FunResultRow(index);
    // The result values double as frame numbers of "mc_Result"; an index outside the list reads as
    // 0 and shows the wrong frame.
    if (auto *result = item ? item->child<MovieClip>(QStringLiteral("mc_Result")) : nullptr)
        result->gotoAndStop(arr_Exam_User_Result.value(index) == RightResult ? RightResult : WrongResult);
}

bool VerdictCard::FunRecount()
{
    FunSetTotalsOf(arr_Exam_User_DoNum, arr_Exam_User_WrongNum);
    return true;
}

void VerdictCard::FunUpData()
{
    FunDispatchRecord(FunNewRecord(arr_Exam_User_DoNum, arr_Exam_User_WrongNum, arr_Exam_SelectPass));
}
