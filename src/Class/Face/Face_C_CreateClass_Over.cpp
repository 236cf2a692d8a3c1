#include "Class/Face/Face_C_CreateClass_Over.h"

Face_C_CreateClass_Over::Face_C_CreateClass_Over(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_CreateClass_Over::FunShow(const ClassPlaceRecord &record)
{
    Q_UNUSED(record);
}

void Face_C_CreateClass_Over::FunRemove()
{
    takeDownScreen();
}
