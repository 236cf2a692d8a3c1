#include "Class/Face/Face_C_Member_Information.h"

Face_C_Member_Information::Face_C_Member_Information(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_Member_Information::FunShow(int)
{
}

void Face_C_Member_Information::FunRemove()
{
    takeDownScreen();
}
