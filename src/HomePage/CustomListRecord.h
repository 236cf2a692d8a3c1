#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The questions of one custom list, parallel arrays in reply order. One
// object is shared by the exercise's ExerciseDetailRecord and the open
// exercise's Exercise_AddList_Data, so a change through either shows in both.
struct CustomListRecord
{
    int examnum = 0;
    QList<int> examid;       // topicid
    QStringList examwords;   // ciyu
    QStringList examword;    // word
    QList<int> exampass;     // 1 passed, 0 not
};
