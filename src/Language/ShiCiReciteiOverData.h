#pragma once

#include "Language/AnswerOverData.h"

#include <QList>
#include <QStringList>

// The recitation drill's input to its card: every item of the run, in the
// drill's order. The lists may be shorter than examnum; a missing entry
// reads as empty or 0.
struct ShiCiReciteiOverData : AnswerOverData
{
    QStringList examword;              // the line to recite
    QStringList examwords;             // the whole poem
    QList<int> examoptionsnum;         // 0 for a recitation item
    QList<int> examselectpass;         // loaded, then 1 right or 0 wrong at the first outcome
    QList<int> examwritepass;
    QList<QList<int>> examuseranswer;  // per character 0 none, 1 right, 3 wrong, 4 shown
    QList<int> examuserresult;         // 0 none, 1 right, 2 wrong: the first outcome
    QList<int> examuserdonum;
    QList<int> examuserwrongnum;
    QList<int> examuserpass;           // 0 open, 1 passed, 2 failed in this round
};
