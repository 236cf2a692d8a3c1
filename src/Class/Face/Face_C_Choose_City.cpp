/*
 * Fills the shared choice list with the cities held in Var_Class at the moment of showing, so they
 * must be loaded first.
 */
#include "Class/Face/Face_C_Choose_City.h"

#include "Class/Var_Class.h"

Face_C_Choose_City::Face_C_Choose_City(DisplayObject *parent)
    : CreateChooseList(parent)
{
}

void Face_C_Choose_City::FunShow()
{
    FunShowList(QStringLiteral("选择市"), FunNames(Var_Class::C_City_Name, Var_Class::C_City_Num));
}
