/*
 * Fills the shared choice list with the provinces held in Var_Class at the moment of showing, so
 * they must be loaded first.
 */
#include "Class/Face/Face_C_Choose_Province.h"

#include "Class/Var_Class.h"

Face_C_Choose_Province::Face_C_Choose_Province(DisplayObject *parent)
    : CreateChooseList(parent)
{
}

void Face_C_Choose_Province::FunShow()
{
    FunShowList(QStringLiteral("选择省"), FunNames(Var_Class::C_Province_Name, Var_Class::C_Province_Num));
}
