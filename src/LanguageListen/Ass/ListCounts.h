#pragma once

#include "LanguageListen/DictationListRecord.h"

// Both modes' counts of one list of items, by the counting rule.
struct ListCounts
{
    int wordPass = 0;   // character mode
    int wordTotal = 0;
    int wordsPass = 0;  // phrase mode
    int wordsTotal = 0;

    static ListCounts of(const DictationListRecord &record);
    // The wrong-word book as held in memory.
    static ListCounts ofWrongBook();

    // The pair of a mode: 2 phrase mode, anything else character mode.
    int pass(int detailType) const { return detailType == 2 ? wordsPass : wordPass; }
    int total(int detailType) const { return detailType == 2 ? wordsTotal : wordTotal; }
};
