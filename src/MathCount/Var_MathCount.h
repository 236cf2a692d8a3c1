#pragma once

#include "MathCount/CustomConfigure.h"
#include "Public/Var/Var_Basic.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class MovieClip;

// State of mental arithmetic, in memory for the whole run. The study list:
// the textbook's units, each with its drill types (a list per drill type is
// one list per unit, one entry per drill type of that unit), and the custom
// drills. Each group is parallel with its count beside it; a load replaces
// the lists whole.
class Var_MathCount
{
public:
    Var_MathCount() = delete;

    // Screen opener back to the home page.
    static NextFaceCallback fun_Exit_Face;

    // Open group of the drill list: -2 none, -1 the custom drills, n the unit at n.
    static int MC_NowOpen;
    // Saved scroll offsets of the drill list and the versus list.
    static double MC_NowShow_Y;
    static double MC_AgainstShow_Y;
    static constexpr double NoShowY = 10000;
    // 1 local duel, 2 recorded-opponent match.
    static int MC_AgainstType;

    // What the pupil chose: a unit and its drill type, or a custom drill,
    // set before the screen's event; the run's kind once its problems came
    // (1 a unit's drill type, 2 a custom drill).
    static int MC_NowShow_Mold;
    static int MC_NowShow_Practice;
    static int MC_NowShow_Custom;
    static int MC_NowShow_Type;

    // The textbook: modelid and sys.
    static int MC_Book_Id;
    static int MC_Book_Sys;

    // Units
    static int MC_Mold_Num;
    static QList<int> MC_Mold_Id;
    static QStringList MC_Mold_Name;
    static QList<int> MC_Mold_Practice_Num;

    // Drill types, per unit
    static QList<QList<int>> MC_Mold_Practice_Id;
    static QList<QStringList> MC_Mold_Practice_Name;
    static QList<QList<int>> MC_Mold_Practice_Times;
    static QList<QList<int>> MC_Mold_Practice_CorrectRate; // 0 to 100
    static QList<QList<int>> MC_Mold_Practice_ExampleNum;  // example clips in the intro movie
    static QList<QStringList> MC_Mold_Practice_IntroductionAddress; // "" for none
    // Null until loaded, and for good when loading failed. A movie is not
    // parented while it waits here; a view that places it owns it meanwhile.
    // Never destroyed: the movies stay reachable until the process ends
    // instead of being cut loose when static data goes at exit.
    static QList<QList<QPointer<MovieClip>>> &MC_Mold_Practice_IntroductionMovie;
    static QList<QList<int>> MC_Mold_Practice_VSWinNum;
    static QList<QList<int>> MC_Mold_Practice_VSLoseNum;
    static QList<QList<int>> MC_Mold_Practice_VSBestScore;   // 0 to 100
    static QList<QList<int>> MC_Mold_Practice_VSBestUseTime; // seconds

    // Custom drills
    static int MC_Custom_Num;
    static QList<int> MC_Custom_Id;
    static QStringList MC_Custom_Name;
    static QList<int> MC_Custom_Times;
    static QList<int> MC_Custom_CorrectRate;
    static QList<CustomConfigure> MC_Custom_Configure;

    // The problem set of the next run, replaced whole by each fetch. A
    // problem is a text with one "?" where the answer goes.
    static QString MC_Exam_Title;
    static int MC_Exam_Num;
    static QList<int> MC_Exam_Id;
    static QStringList MC_Exam_Problem;
    static QStringList MC_Exam_Answer;

    // Recorded opponents of a match, and the chosen one's copies.
    static int MC_AgainstList_Num;
    static QList<int> MC_AgainstList_UserId;
    static QList<int> MC_AgainstList_UserSex;
    static QStringList MC_AgainstList_UserNickName;
    static QList<int> MC_AgainstList_RightNum;
    static QList<int> MC_AgainstList_WrongNum;
    static QList<int> MC_AgainstList_UseTime; // seconds
    static QStringList MC_AgainstList_Winning; // the reply's rate, kept as sent
    static int MC_Against_UserId;
    static int MC_Against_UserSex;
    static QString MC_Against_UserNickName;
    static int MC_Against_RightNum;
    static int MC_Against_WrongNum;
    static int MC_Against_UseTime;

    // Empties the units, drill types and custom drills for the next load;
    // intro movies that no view holds are deleted.
    static void FunClearStudyList();
};
