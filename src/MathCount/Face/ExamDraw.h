#pragma once

#include <QList>
#include <QStringList>

// The problems of the set in Var_MathCount as an answering screen takes
// them: only what the id, problem and answer lists all hold is a problem.
class ExamDraw
{
public:
    QList<int> ids;
    QStringList problems;
    QStringList answers;

    // MC_Exam_Num, within what every list holds.
    static int heldNum();
    // The held problems in their set order.
    static ExamDraw inOrder();
    // The held problems in one random order.
    static ExamDraw shuffled();

    int size() const { return int(ids.size()); }
};
