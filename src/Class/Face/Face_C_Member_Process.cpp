#include "Class/Face/Face_C_Member_Process.h"

Face_C_Member_Process::Face_C_Member_Process(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_Member_Process::FunShow(int)
{
}

void Face_C_Member_Process::FunRemove()
{
    takeDownScreen();
}
