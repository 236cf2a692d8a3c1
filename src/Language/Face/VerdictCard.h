#pragma once

#include "Language/Face/ReportCard.h"

#include <QList>

// A report card whose rows carry a verdict the pupil may turn: a right one
// becomes wrong with the drill's own counts, a wrong one right at once. The
// totals are counted again from the rows and the record goes up from the OK
// button with the rows' counts and pass flags.
class VerdictCard : public ReportCard
{
    Q_OBJECT
public:
    static constexpr int RightResult = 1;
    static constexpr int WrongResult = 2;

    using ReportCard::ReportCard;

    // Per listed item, in list order.
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QList<int> arr_Exam_User_Result;
    QList<int> arr_Exam_User_DoNum;
    QList<int> arr_Exam_User_WrongNum;
    QList<int> arr_Exam_User_Pass;
    QList<int> arr_Exam_AssNum;     // the entry's index in the input

    // Turns the verdict of listed item `index`.
    void ExamItemBtn(int index);
    void FunUpData();

protected:
    // Lists input entry `entry`: its id, sys, pass flags, verdict, counts,
    // last pass and its index in the input, read from the drill's input
    // (an AnswerOverData with the examselectpass ... examuserpass lists).
    template<typename Data>
    void FunListMarks(const Data &data, int entry)
    {
        arr_Exam_Id.append(data.examid.value(entry));
        arr_Exam_Sys.append(data.examsys.value(entry));
        arr_Exam_SelectPass.append(data.examselectpass.value(entry));
        arr_Exam_WritePass.append(data.examwritepass.value(entry));
        arr_Exam_User_Result.append(data.examuserresult.value(entry));
        arr_Exam_User_DoNum.append(data.examuserdonum.value(entry));
        arr_Exam_User_WrongNum.append(data.examuserwrongnum.value(entry));
        arr_Exam_User_Pass.append(data.examuserpass.value(entry));
        arr_Exam_AssNum.append(entry);
    }

    // The drill's own pass flag and counts of input entry `entry`.
    virtual ItemMark FunDrillMark(int entry) const = 0;
    // The pass flag of an item turned from right to wrong: by default the
    // drill's own.
    virtual int FunPassTurnedWrong(int entry) const { return FunDrillMark(entry).pass; }
    // The row that shows listed item `index`; null when none does.
    virtual DisplayObject *FunResultRow(int index) const { return arr_Exam_Item.value(index); }
    // The row's verdict clip ("mc_Result") shows the item's result.
    void FunShowResult(int index);

    bool FunRecount() override;
    void FunSendRecord() override { FunUpData(); }
};
