#pragma once

#include <QList>

// Where a redo screen starts: the use time so far, the question to show and
// the pupil's mark per question (0 not answered, 1 right, 2 wrong). A turned
// screen starts from what the screen left holds.
struct RedoProgress
{
    int usetime = 0;
    int nowanswer = 0;
    QList<int> answerresult;

    // A new redo of `questions` questions.
    static RedoProgress fresh(int questions) { return {0, 0, QList<int>(questions, 0)}; }
};
