#pragma once

#include "Language/AnswerOverData.h"

#include <QList>
#include <QStringList>

// The polyphone drill's input to its card: every item of the run, in item
// order.
struct DuoYinOverData : AnswerOverData
{
    QStringList examword;    // the target character
    QStringList examwords;   // the word holding it
    QStringList exampinyin;  // the target's right reading in that word
    QList<int> examselectpass;
    QList<int> examwritepass;
    // The reading of a first answer that was right, else of the latest wrong one.
    QStringList examuseranswer;
    // 0 never answered, 1 right at the first answer, 2 answered wrong.
    QList<int> examuserresult;
    QList<int> examuserdonum;
    QList<int> examuserwrongnum;
    // 0 not answered, 1 passed, 2 wrong and not passed since.
    QList<int> examuserpass;
};
