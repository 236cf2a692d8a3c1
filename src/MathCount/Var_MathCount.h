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
    static QList<QList<QPointer<MovieClip>>> MC_Mold_Practice_IntroductionMovie;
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

    // Empties the units, drill types and custom drills for the next load;
    // intro movies that no view holds are deleted.
    static void FunClearStudyList();
};
