#pragma once

#include "Public/Face/SymbolScreen.h"

// The one-key picker over the overview: dispatches "FunExit", and "FunStart" once it wrote the run list.
class Face_WK_KeyToExercise : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_KeyToExercise(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();
};
