#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// What a Chinese drill hands to its report card when the card opens: the
// part every drill shares; each drill kind adds its own per-item lists. Every
// per-item list is indexed 0 to examnum - 1 in the drill's item order.
struct AnswerOverData
{
    // Seconds used, whole; the homophone drill and its card call it usetime.
    int usertime = 0;
    int examnum = 0;
    QStringList examid;
    QStringList examsys;
};

// How an item was first answered.
enum class AnswerKind
{
    None = 0,
    Handwritten = 1,
    Chosen = 2,
};

// An item's first answer: the picture the handwriting pad cut (null when the
// answer was shown before anything was written) or the chosen text. The
// picture goes to the card as it is: the card shows that very picture.
struct DrillAnswer
{
    QImage picture;
    QString text;
};

// The homophone drill's input to its card.
struct TongYinOverData : AnswerOverData
{
    QStringList examword;    // the target character
    QStringList examwords;   // the word holding it
    QList<int> examdonum;
    QList<int> examwrongnum;
    QList<int> exampass;
    QList<DrillAnswer> examanswer;
    QList<AnswerKind> examanswertype;
};
