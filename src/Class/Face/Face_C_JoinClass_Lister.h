#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>

class Ass_Move;
class Face_C_JoinClass_Process;
class MovieClip;

// The join requests waiting on the class on show ("c_JoinClass_Lister"),
// laid by the class room over itself. A tap on a row opens its review over
// the list; the rows are built again from Var_Class when the review closes.
// Dispatches "FunExit" when left; the room removes it.
class Face_C_JoinClass_Lister : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double RowHeight = 120;

    explicit Face_C_JoinClass_Lister(DisplayObject *parent = nullptr);

    QList<QPointer<MovieClip>> arr_Movie;
    QPointer<Ass_Move> move_Detail;
    QPointer<Face_C_JoinClass_Process> sprite_Process;
    double num_ShowMask_Height = 0;
    double num_ShowDetail_Height = 0;

    void FunShow();
    void FunRemove();

private:
    void FunRegisterExitKey();
    void FunShowList();
    void FunRemoveList();
    void FunOpenProcess(int index);
    void FunCloseProcess();
};
