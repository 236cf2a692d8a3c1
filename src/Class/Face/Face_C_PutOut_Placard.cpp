#include "Class/Face/Face_C_PutOut_Placard.h"

Face_C_PutOut_Placard::Face_C_PutOut_Placard(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_PutOut_Placard::FunShow()
{
}

void Face_C_PutOut_Placard::FunRemove()
{
    takeDownScreen();
}
