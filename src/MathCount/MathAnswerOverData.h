#pragma once

#include <QImage>
#include <QList>
#include <QStringList>

// What the practice screen hands to its report card when a run ends. Every
// per-problem list is indexed 0 to examnum - 1 in problem order; a list that
// is shorter reads as 0, "" or no picture past its end.
struct MathAnswerOverData
{
    double showheight = 0;    // Screen_Show_Height
    int examnum = 0;
    QList<int> examid;
    QStringList examproblem;  // one "?" where the answer stands
    QStringList examanswer;
    // What the pupil wrote, cut from the pad; null when the pad was empty.
    QList<QImage> examanswerpicture;
    QList<int> examresult;      // 1 right, 2 wrong
    QList<int> examanswertime;  // milliseconds spent, per problem
    int usetime = 0;            // milliseconds of the whole run
};
