#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One idiom item as the idiom drill and its card read it: the idiom's
// characters, its blanks and the fillings accepted for them.
//
// Read from the item's fields as sent, which may be faulty: a blank digit
// past the idiom, repeated or not a digit is dropped, and the others are
// taken in idiom order whatever order they came in, each keeping its own
// characters of the fillings; a filling shorter than the blanks has no
// character ("") for the blanks it lacks, except the first, the idiom's own,
// which falls back to the idiom's character there. An item without a blank
// cannot be answered.
struct ChengYuItem
{
    // One text per character of the idiom.
    QStringList characters;
    // Per blank, in idiom order: its position in the idiom.
    QList<int> places;
    // Per filling, per blank: the character that fills it, "" when missing.
    QList<QStringList> fillings;

    // The idiom (ciyu), the blank digits (pinyin) and the fillings joined by
    // "|" (word).
    static ChengYuItem FunRead(const QString &idiom, const QString &positions, const QString &word);

    int blanks() const { return int(places.size()); }
    bool playable() const { return !places.isEmpty(); }
    // The character of filling f for blank b; "" when there is none.
    QString character(int filling, int blank) const;

    // The idiom with each blank as two ideographic spaces.
    QString FunDisplayText() const;
    // Where blank b's box stands in the display text: its position plus the
    // blanks before it, each of which is one character longer there.
    int FunBoxPlace(int blank) const;
    // The idiom with the blanks taken from filling f (the first when f is no
    // filling).
    QString FunCompleted(int filling) const;

    // Whether a box may still pick the filling it follows: the answer was not
    // revealed, and every box judged right so far (state 2 in boxStates)
    // holds a character of the first filling that some other filling has at
    // that box too. Looks at the first filling whichever one is followed.
    bool FunFillingOpen(const QList<int> &boxStates, bool revealed) const;
    // The verdict on box b from the recogniser's candidates (only the first
    // two count): the filling followed from now on, -1 when wrong. While the
    // filling is open the first filling that fits wins; otherwise only the
    // followed one counts.
    int FunJudge(int blank, const QStringList &candidates, bool open, int followed) const;
};
