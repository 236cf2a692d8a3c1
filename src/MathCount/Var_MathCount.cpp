/*
 * Holds the state that the mental arithmetic screens and requests share: the current choice, the
 * problem set, the opponents and the study list. Related lists run in parallel, so one index names
 * the same entry in each, and a reader must test it against every list it uses.
 * FunClearStudyList() empties the study list and leaves the rest.
 */
#include "MathCount/Var_MathCount.h"

#include "Platform/MovieClip.h"

// Set by Show_MathCount before the drill list is built; while it is empty, leaving the drill list
// does nothing.
NextFaceCallback Var_MathCount::fun_Exit_Face;

int Var_MathCount::MC_NowOpen = 0;
double Var_MathCount::MC_NowShow_Y = Var_MathCount::NoShowY;
double Var_MathCount::MC_AgainstShow_Y = Var_MathCount::NoShowY;
int Var_MathCount::MC_AgainstType = 1;

// These are indexes into the lists below, not ids. They can point past the end after the lists
// have changed, so test them before use.
int Var_MathCount::MC_NowShow_Mold = 0;
int Var_MathCount::MC_NowShow_Practice = 0;
int Var_MathCount::MC_NowShow_Custom = 0;
// 1 is a unit's drill and 2 a custom one. Show_MC_Detail sets it once a problem set has loaded,
// and Net_MC_Situation reads it to pick the drill to count.
int Var_MathCount::MC_NowShow_Type = 1;

// ProblemSetReply::read replaces these five together.
QString Var_MathCount::MC_Exam_Title;
int Var_MathCount::MC_Exam_Num = 0;
QList<int> Var_MathCount::MC_Exam_Id;
QStringList Var_MathCount::MC_Exam_Problem;
QStringList Var_MathCount::MC_Exam_Answer;

int Var_MathCount::MC_AgainstList_Num = 0;
QList<int> Var_MathCount::MC_AgainstList_UserId;
QList<int> Var_MathCount::MC_AgainstList_UserSex;
QStringList Var_MathCount::MC_AgainstList_UserNickName;
QList<int> Var_MathCount::MC_AgainstList_RightNum;
QList<int> Var_MathCount::MC_AgainstList_WrongNum;
QList<int> Var_MathCount::MC_AgainstList_UseTime;
QStringList Var_MathCount::MC_AgainstList_Winning;
int Var_MathCount::MC_Against_UserId = 0;
int Var_MathCount::MC_Against_UserSex = 0;
QString Var_MathCount::MC_Against_UserNickName;
int Var_MathCount::MC_Against_RightNum = 0;
int Var_MathCount::MC_Against_WrongNum = 0;
int Var_MathCount::MC_Against_UseTime = 0;

int Var_MathCount::MC_Book_Id = 0;
int Var_MathCount::MC_Book_Sys = 0;

int Var_MathCount::MC_Mold_Num = 0;
QList<int> Var_MathCount::MC_Mold_Id;
QStringList Var_MathCount::MC_Mold_Name;
QList<int> Var_MathCount::MC_Mold_Practice_Num;

// The outer index is the mold and the inner one the practice: [2][0] is the first drill type of
// the third mold.
QList<QList<int>> Var_MathCount::MC_Mold_Practice_Id;
QList<QStringList> Var_MathCount::MC_Mold_Practice_Name;
QList<QList<int>> Var_MathCount::MC_Mold_Practice_Times;
QList<QList<int>> Var_MathCount::MC_Mold_Practice_CorrectRate;
QList<QList<int>> Var_MathCount::MC_Mold_Practice_ExampleNum;
QList<QStringList> Var_MathCount::MC_Mold_Practice_IntroductionAddress;
// The list is allocated and not freed, so no destructor runs for it at program exit, unlike the
// plain static lists here. Its QPointers do not own the movies.
QList<QList<QPointer<MovieClip>>> &Var_MathCount::MC_Mold_Practice_IntroductionMovie =
    *new QList<QList<QPointer<MovieClip>>>;
QList<QList<int>> Var_MathCount::MC_Mold_Practice_VSWinNum;
QList<QList<int>> Var_MathCount::MC_Mold_Practice_VSLoseNum;
QList<QList<int>> Var_MathCount::MC_Mold_Practice_VSBestScore;
QList<QList<int>> Var_MathCount::MC_Mold_Practice_VSBestUseTime;

int Var_MathCount::MC_Custom_Num = 0;
QList<int> Var_MathCount::MC_Custom_Id;
QStringList Var_MathCount::MC_Custom_Name;
QList<int> Var_MathCount::MC_Custom_Times;
QList<int> Var_MathCount::MC_Custom_CorrectRate;
QList<CustomConfigure> Var_MathCount::MC_Custom_Configure;

// Deletes the intro movies that are not on show and empties the study list. The problem set, the
// opponents and the chosen indexes keep their values, so those indexes name nothing until a list
// is loaded again.
void Var_MathCount::FunClearStudyList()
{
    // Const access keeps the loop from detaching the list, which would copy it if it were shared.
    for (const QList<QPointer<MovieClip>> &unit : std::as_const(MC_Mold_Practice_IntroductionMovie)) {
        for (const QPointer<MovieClip> &movie : unit) {
            // One on show belongs to its view until the view goes.
            if (movie && !movie->parentItem() && !movie->scene())
                delete movie.data();
        }
    }
    // Must follow the loop: clearing drops the pointers without deleting the movies, which could
    // then no longer be reached from here.
    MC_Mold_Practice_IntroductionMovie.clear();

    MC_Mold_Num = 0;
    MC_Mold_Id.clear();
    MC_Mold_Name.clear();
    MC_Mold_Practice_Num.clear();
    MC_Mold_Practice_Id.clear();
    MC_Mold_Practice_Name.clear();
    MC_Mold_Practice_Times.clear();
    MC_Mold_Practice_CorrectRate.clear();
    MC_Mold_Practice_ExampleNum.clear();
    MC_Mold_Practice_IntroductionAddress.clear();
    MC_Mold_Practice_VSWinNum.clear();
    MC_Mold_Practice_VSLoseNum.clear();
    MC_Mold_Practice_VSBestScore.clear();
    MC_Mold_Practice_VSBestUseTime.clear();

    // Reset along with its lists, because holdsCustom() tests an index against both.
    MC_Custom_Num = 0;
    MC_Custom_Id.clear();
    MC_Custom_Name.clear();
    MC_Custom_Times.clear();
    MC_Custom_CorrectRate.clear();
    MC_Custom_Configure.clear();
}
