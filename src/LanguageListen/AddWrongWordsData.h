#pragma once

#include "Public/Var/Var_Basic.h"

#include <QStringList>

// Typed words to add to the wrong-word book, in the order they are sent.
struct AddWrongWordsData
{
    int addexamnum = 0;
    QStringList addexamword;   // the target character chosen in each word
    QStringList addexamwords;  // the word
    QStringList addexampinyin; // target reading, "|", the others joined by ","
    Callback funsuccess;
    Callback funfailure;
};
