#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the paper dictation hands to its register screen: the words stepped
// past, in run order; the word being read out when the run ended is not
// among them.
struct DictationOverData
{
    int usetime = 0; // seconds since the run screen was shown
    int overwordnum = 0;
    QList<int> overwordid;
    QList<int> overwordsys;
    QStringList overword;   // target characters
    QStringList overpinyin; // their readings; travel with the word, never shown
    QStringList overwords;  // phrases
    int entertype = 1;      // Listen_EnterType of the run
};
