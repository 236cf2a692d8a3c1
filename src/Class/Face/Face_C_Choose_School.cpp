/*
 * Shows the schools held in Var_Class; passing a button caption also makes the shared list shorten
 * its window for the button.
 */
#include "Class/Face/Face_C_Choose_School.h"

#include "Class/Var_Class.h"

Face_C_Choose_School::Face_C_Choose_School(DisplayObject *parent)
    : CreateChooseList(parent)
{
}

void Face_C_Choose_School::FunShow()
{
    FunShowList(QStringLiteral("选择学校"), FunNames(Var_Class::C_School_Name, Var_Class::C_School_Num), QStringLiteral("创建学校"));
}
