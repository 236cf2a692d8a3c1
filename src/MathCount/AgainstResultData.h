#pragma once

#include "Public/Var/Var_Basic.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The result of one versus run, written by its answering screen at the end
// of each run and uploaded by its controller. Marks: 1 right, 2 wrong, 0 not
// judged (counted wrong).
struct AgainstResultData
{
    int entertype = 0;       // 0 given up, 1 played to the end
    int againsttype = 0;     // duel: opponent kind 0 to 3; match: the opponent's user id
    QString againstname;
    int challengeresult = 0; // 1 the user won
    int examnum = 0;
    QStringList examproblem; // each with "?" where the answer goes
    QStringList examanswer;
    QList<int> examuserresult;
    QList<int> examagainstresult;
    QList<QImage> examuserpicture; // null where nothing was written
    QList<QImage> examagainstpicture;
    int userusertime = 0; // whole seconds
    int userrightnum = 0;
    int userwrongnum = 0;
    int againstusertime = 0;
    int againstrightnum = 0;
    int againstwrongnum = 0;
    Callback funsuccess;
    Callback funfailure;

    // 1 when the user wins: fewer wrong, or as many wrong in no more time.
    static int FunWinner(int userWrong, int againstWrong, int userTime, int againstTime)
    {
        if (userWrong != againstWrong)
            return userWrong < againstWrong ? 1 : 0;
        return userTime <= againstTime ? 1 : 0;
    }
};
