#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class MovieClip;

// The one-key picker over the overview ("wk_KeyToExercise"): every subject
// with photographed questions left and every wrong-item exercise with wrong
// items left, as ticked rows with the number each gives (at most a run's
// length), their total and the minutes they take. Its start button writes the
// ticked rows as the run list, subjects in subject order first, then the
// exercises in the book's order. Dispatches "FunExit" (back key, top bar) and
// "FunStart" once the run list is written; the owner removes it on either.
class Face_WK_KeyToExercise : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 101;
    // Below the list's window, for the start button.
    static constexpr double BottomSpace = 150;
    static constexpr double StartBottom = 130;
    static constexpr int StartUp = 1;
    static constexpr int StartPressed = 2;
    static constexpr int StartInert = 3;

    explicit Face_WK_KeyToExercise(DisplayObject *parent = nullptr);

    // Indexed by WK_Subject, 1 to 4 (0 unused): ticked, and the number given.
    QList<int> arr_PatHandle_Choose;
    QList<int> arr_PatHandle_DoNum;
    // Indexed like the book's wrong-item exercises; no row for one with
    // nothing left.
    QList<int> arr_Exercise_Choose;
    QList<int> arr_Exercise_DoNum;
    QList<QPointer<MovieClip>> arr_Exercise_Item;
    int int_TotalNum = 0;
    int int_YuJi_Time = 0;
    double num_Show_Height = 0;
    double num_Mask_Height = 0;
    QPointer<MovieClip> sprite_StartBtn;
    QPointer<Ass_Move> move_Detail;

    // Minutes for `total` questions: one per four, rounded up.
    static int FunYuJiTime(int total);
    // The subject row's part in the list.
    static QString FunSubjectRow(int subject);

    void FunShow();
    void FunRemove();

private:
    void FunWireRow(MovieClip *row, std::function<void()> onTap);
    void FunShowNum();
    void FunShowStart(int frame);
    void FunToggle(QList<int> &choose, int index, MovieClip *row);
    void FunStart();
};
