#pragma once

#include "Language/AnswerOverData.h"

#include <QImage>
#include <QList>
#include <QStringList>

// The poem drill's input to its card (knowledge and writing alike): every
// item of the run, in the drill's order. The lists may be shorter than
// examnum; a missing entry reads as empty or 0.
struct ShiCiWriteOverData : AnswerOverData
{
    QStringList examword;                // the line, or the right dynasty or author
    QStringList examwords;               // the poem
    QList<int> examoptionsnum;           // wrong choices; 0 for a written item
    QList<int> examselectpass;
    QList<int> examwritepass;
    QList<QList<QImage>> examuseranswer; // per character of the line its picture, null for none
    QList<int> examuserresult;           // 0 open, 1 right at every answer, 2 wrong at least once
    QList<int> examuserdonum;
    QList<int> examuserwrongnum;
    QList<int> examuserpass;             // 0 open, 1 passed, 2 answered and asked again
};
