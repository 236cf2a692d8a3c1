#include "DivozOdedur/Face/Face_WK_PatExam_S.h"

Face_WK_PatExam_S::Face_WK_PatExam_S(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PatExam_S::FunShow(const RedoProgress &)
{
}

void Face_WK_PatExam_S::FunRemove()
{
    takeDownScreen();
}
