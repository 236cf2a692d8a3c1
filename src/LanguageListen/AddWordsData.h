#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Sound;

// Typed words to add to the open lesson or custom list, all arrays indexed
// alike, with the recordings the add-words screen loaded for them.
struct AddWordsData
{
    int addexamnum = 0;
    QStringList addexamword;   // the target character chosen in each word
    QStringList addexamwords;  // the word
    QStringList addexampinyin; // target reading, "|", the others joined by ","; no bar for one character
    QList<std::shared_ptr<Sound>> addexamwordsound;
    QList<int> addexamwordsoundsuccess;
    QList<std::shared_ptr<Sound>> addexamwordssound;
    QList<int> addexamwordssoundsuccess;
    Callback funsuccess;
    Callback funfailure;
};
