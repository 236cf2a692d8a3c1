#pragma once

#include "Language/AnswerOverData.h"

#include <QImage>
#include <QList>
#include <QStringList>

// The antonym and synonym drills' input to their card: every item of the
// run, in item order, with its run state as the drill left it.
struct WordPairOverData : AnswerOverData
{
    QStringList examwords;        // the given word
    QStringList examanswer;       // the accepted answers as received
    QStringList examotheranswer;  // the answers other pupils gave
    QList<int> examselectpass;
    QList<int> examwritepass;
    QStringList examuseranswer;   // recorded when the item passed; else ""
    // Per item one picture per character of the given word, as the boxes
    // stood at the first verdict; null where none was stored.
    QList<QList<QImage>> examuseranswerpicture;
    QList<int> examuserresult;    // first verdict: 0 none, 1 right, 2 wrong
    QList<int> examuserdonum;
    QList<int> examuserwrongnum;
    QList<int> examuserpass;      // 0 open, 1 passed, 2 finished with help
};
