#pragma once

#include "Public/Face/SymbolScreen.h"
#include "DivozOdedur/RedoProgress.h"

// The landscape redo screen: dispatches "FunExit" and "FunTurn".
class Face_WK_PatExam_H : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_PatExam_H(DisplayObject *parent = nullptr);

    void FunShow(const RedoProgress &progress);
    void FunRemove();

    // Read by the controller after "FunExit" and "FunTurn".
    int int_HasOver = 0; // 1 once the batch has ended
    int int_Use_Time = 0;
    int int_Now_Answer = 0;
    QList<int> arr_Answer_Result;
};
