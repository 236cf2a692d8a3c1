#include "Class/Face/Face_C_JoinClass_Lister.h"

Face_C_JoinClass_Lister::Face_C_JoinClass_Lister(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_JoinClass_Lister::FunShow()
{
}

void Face_C_JoinClass_Lister::FunRemove()
{
    takeDownScreen();
}
