#pragma once

#include "Language/AnswerOverData.h"

#include <QImage>
#include <QList>
#include <QStringList>

// The words drill's input to its card: every item of the run in the drill's
// order, also those never answered.
struct CiYuOverData : AnswerOverData
{
    QStringList examwords;      // the word
    QStringList examsentence;   // the sentence with its blank, or ""
    QStringList exampinyin;     // the readings, joined by ","
    QList<int> examoptionsnum;
    QList<QStringList> examoptions; // as shown, the word among them
    QList<int> examanswer;          // the word's place among the options
    QList<int> examuserselectdonum;
    QList<int> examuserselectwrongnum;
    QList<int> examuserwritedonum;
    QList<int> examuserwritewrongnum;
    QList<int> examselectpass;  // 1 when the first choice was right
    QList<int> examwritepass;   // 1 when the first judged writing was right
    QList<int> examwritingnum;  // characters of the word
    // Per item the pictures of its first judged writing, one slot per
    // character; a null slot for a character not written then.
    QList<QList<QImage>> examwritingpicture;
    QList<int> examuserpass;    // 0 not passed, 1 passed, 2 written wrong or answer shown
};
