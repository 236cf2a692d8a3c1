#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QString>

class Ass_Move;
class Face_WK_Help;
class Face_WK_KeyToExercise;
class MovieClip;

// The wrong-question book's overview ("wk_Detail"): the undealt pictures,
// the subjects and the wrong-item exercises left to practise and, with the
// include-passed switch on, the passed ones below them. The help page and the
// one-key picker open over it, one at a time, and hold the back key.
//
// It opens no screen itself: "FunExit", "FunHandlePat", "FunShowPatExam"
// (WK_Pat_ShowSubject set), "FunShowExerciseExam" (WK_Exercise_NowShow set),
// "FunShowPatRegister", "FunShowPrint" and "FunStartKeyToExercise" (the
// one-key list filled) go to the controller. The list's position outlives
// the view in WK_Show_Y.
class Face_WK_Detail : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 131;
    static constexpr int NameSize = 26;
    static constexpr int SwitchOff = 1;
    static constexpr int SwitchOn = 6;
    static constexpr int SwitchTurnOn = 2;
    static constexpr int SwitchTurnOff = 7;

    explicit Face_WK_Detail(DisplayObject *parent = nullptr);

    // The exercise rows of the current build, with the entry each shows.
    QList<QPointer<MovieClip>> arr_Exercise_Movie;
    QList<int> arr_Exercise_Index;
    double num_ShowDetail_Height = 0;
    double num_ShowMask_Height = 0;
    QPointer<Ass_Move> move_Detail;
    QPointer<Face_WK_Help> sprite_Help;
    QPointer<Face_WK_KeyToExercise> sprite_KeyToExercise;

    void FunShow();
    void FunRemove();

    // The font size and y of an exercise name in a field `width` wide.
    static int FunNameSize(const QString &name, double width);
    static double FunNameY(const QString &name, int size, double width);

private:
    void FunRegisterExitKey();
    void FunShowList();
    void FunRemoveList();
    void FunWireRow(MovieClip *row, std::function<void()> onTap);
    void FunPlaceRow(MovieClip *row, double &y);
    void FunFillSubjectRow(MovieClip *row, int subject);
    MovieClip *FunMakeExerciseRow(int index, double y);
    void FunSwitchTap();
    void FunShowHelp();
    void FunCloseHelp();
    void FunShowKeyToExercise();
    void FunCloseKeyToExercise();

    QPointer<DisplayObject> sprite_Detail;
    QPointer<MovieClip> movie_Switch;
    int m_switchListener = 0;
    // The touch targets wired by FunShow(), for the take-down.
    QList<QPointer<DisplayObject>> m_wired;
};
