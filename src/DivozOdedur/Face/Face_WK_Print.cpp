#include "DivozOdedur/Face/Face_WK_Print.h"

Face_WK_Print::Face_WK_Print(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_Print::FunShow()
{
}

void Face_WK_Print::FunRemove()
{
}
