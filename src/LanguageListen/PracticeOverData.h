#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// What the handwriting practice hands to its result card: one entry per item
// judged at least once, in run order.
struct PracticeOverData
{
    int usetime = 0; // seconds counted during the run
    int overnum = 0;
    QList<int> overid;
    QStringList overword;
    QStringList overwords;
    QList<QStringList> overpinyin; // one reading per character of the phrase
    QList<int> oversys;
    // Per character of the phrase: 2 judged wrong at least once, else 1.
    QList<QList<int>> overpassresult;
    QList<int> overdonum;
    QList<int> overwrongnum;
    // The positions asked at the first attempt and what was written there,
    // in box order; a null picture for a box left empty.
    QList<QList<int>> overdowordnum;
    QList<QList<QImage>> overdowordpicture;
    int entertype = 1; // Listen_EnterType of the run
    int dodetail = 1;  // 1 character mode, 2 phrase mode
};
