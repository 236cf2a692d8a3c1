#pragma once

#include "Language/AnswerOverData.h"

#include <QImage>
#include <QList>
#include <QStringList>

// The idiom drill's input to its card: every item of the run, in the drill's
// order. The lists may be shorter than examnum; a missing entry reads as
// empty or 0.
struct ChengYuOverData : AnswerOverData
{
    QStringList examword;               // the fillings joined by "|"
    QStringList examwords;              // the idiom
    QList<QStringList> examplace;       // the blank digits, one text each
    QList<int> examselectpass;
    QList<int> examwritepass;
    QList<QList<QImage>> examuseranswer; // per blank the picture written there, null for none
    QList<int> examuserresult;          // 0 open, 1 right before any reveal, 2 revealed
    QList<int> examuserdonum;
    QList<int> examuserwrongnum;
    QList<int> examuseranswernum;       // the filling followed at the latest pass, -1 none
    QList<int> examuserpass;            // 0 not passed, 1 without a reveal, 2 after one
};
