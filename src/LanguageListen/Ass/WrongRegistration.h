#pragma once

#include "LanguageListen/ListenUpData.h"

#include <QList>
#include <QString>
#include <QStringList>

// The bookkeeping of registering missed words in the wrong-word book, apart
// from the view: which typed words the book holds already, whether a word
// search answered the words it was sent, and the result record that marks
// the registered entries missed. Characters are code points.
class WrongRegistration
{
public:
    WrongRegistration() = delete;

    // A book entry to mark missed.
    struct Change
    {
        int id = 0;
        int sys = 0;
        QString words;
    };
    struct Plan
    {
        QStringList words;    // typed words the book lacks, in typed order
        QList<Change> changes; // every book entry of a typed phrase
    };
    // The typed text against the module's book: every entry whose phrase was
    // typed, whatever its target, and the other words whole however long.
    static Plan FunPlan(const QString &text);

    // The reply lists the words sent, in order, character for character,
    // and every character has a reading: only then can readings be taken by
    // position.
    static bool FunReplyFits(const QStringList &words, const QList<QStringList> &replyWords,
                             const QList<QList<int>> &readingNums);

    // The upload that marks the entries missed: one try each, wrong, every
    // character wrong.
    static ListenUpData FunUpData(const QList<Change> &changes);
};
