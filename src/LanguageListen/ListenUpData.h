#pragma once

#include "Public/Var/Var_Basic.h"

#include <QList>

// The result record of a dictation run (or a registration of missed words)
// that every result upload takes. Lists are parallel, one entry per result,
// examnum long; an entry names its run-set item by topicid and sys.
struct ListenUpData
{
    Callback funsuccess; // after the counts of a successful upload are stored
    Callback funfailure;
    int type = 1;     // txlx: 1 handwriting practice, 0 paper dictation
    int usertime = 0; // seconds, sent as usedtime
    int examnum = 0;
    QList<int> examid;
    QList<int> examsys;
    QList<int> examdonum;
    QList<int> examwrongnum;
    QList<int> exampass; // 1 exactly when the wrong count is 0
    // One value per UTF-16 unit of the phrase: 1 right, 2 wrong, 0 no result.
    QList<QList<int>> exampassresult;
};
