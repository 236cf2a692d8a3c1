/*
 * Fills the shared choice list with the counties held in Var_Class at the moment of showing, so
 * they must be loaded first.
 */
#include "Class/Face/Face_C_Choose_County.h"

#include "Class/Var_Class.h"

Face_C_Choose_County::Face_C_Choose_County(DisplayObject *parent)
    : CreateChooseList(parent)
{
}

void Face_C_Choose_County::FunShow()
{
    FunShowList(QStringLiteral("选择县/区"), FunNames(Var_Class::C_County_Name, Var_Class::C_County_Num));
}
