#pragma once

#include <QList>
#include <QStringList>

// The problems of the set in Var_MathCount as an answering screen takes
// them: only what the id, problem and answer lists all hold is a problem.
class ExamDraw
{
public:
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Problem;
    QStringList arr_Exam_Answer;

    // MC_Exam_Num, within what every list holds.
    static int FunHeldNum();
    // The held problems in their set order.
    static ExamDraw FunInOrder();
    // The held problems in one random order.
    static ExamDraw FunShuffled();

    int size() const { return int(arr_Exam_Id.size()); }
};
