#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// One drill item result of the upload: element names and texts, in the order
// they go on the wire.
using DrillItemResult = QList<std::pair<QString, QString>>;

// What a Chinese report card hands up with "FunUpData". The card builds it,
// the drill and the runner pass it on, the host adds the two callbacks and
// uploads it. The lists are indexed alike, 0 to examnum - 1, in the card's
// order.
struct AnswerResultRecord
{
    // Seconds used; the upload's usedtime.
    int usertime = 0;
    // Items answered at least once; below L_Exam_Num when the pupil left early.
    int examnum = 0;
    QStringList examid;
    QStringList examsys;
    QList<int> examdonum;
    QList<int> examwrongnum;
    QList<int> exampass; // after the run and the card's turned marks
    // Antonym and synonym cards only: "" or the given word, "|" and the answer.
    QStringList examuseranswer;

    std::function<void()> funsuccess;
    std::function<void()> funfailure;

    // Entry i as topicid, selpass, docnt, wrongcnt, sys and, for exercise
    // types 4 and 5, synonym (present even when empty).
    DrillItemResult FunItemResult(int i, int exerciseType) const;
};
