#include "Class/Face/Face_C_Create_School.h"

Face_C_Create_School::Face_C_Create_School(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_Create_School::FunShow(int countyId)
{
    Q_UNUSED(countyId);
}

void Face_C_Create_School::FunRemove()
{
    takeDownScreen();
}
