#include "DivozOdedur/Face/Face_WK_KeyToExercise.h"

Face_WK_KeyToExercise::Face_WK_KeyToExercise(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_KeyToExercise::FunShow()
{
}

void Face_WK_KeyToExercise::FunRemove()
{
    takeDownScreen();
}
