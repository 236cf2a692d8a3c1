#include "Class/Face/Face_C_Create_Class.h"

Face_C_Create_Class::Face_C_Create_Class(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_C_Create_Class::FunShow(const ClassPlaceRecord &record)
{
    Q_UNUSED(record);
}

void Face_C_Create_Class::FunRemove()
{
    takeDownScreen();
}
