#include "DivozOdedur/Face/Face_WK_PatExam_H.h"

Face_WK_PatExam_H::Face_WK_PatExam_H(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PatExam_H::FunShow(const RedoProgress &)
{
}

void Face_WK_PatExam_H::FunRemove()
{
    takeDownScreen();
}
