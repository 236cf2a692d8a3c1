#include "Class/Face/Face_C_Message_Detail.h"

Face_C_Message_Detail::Face_C_Message_Detail(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_Message_Detail::FunShow()
{
}

void Face_C_Message_Detail::FunRemove()
{
    takeDownScreen();
}
