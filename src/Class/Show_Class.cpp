/*
 * Does its work in the constructor: both openers are stored before the controller is built, and
 * the object then schedules its own deletion.
 */
#include "Class/Show_Class.h"

#include "Class/Show/Show_C_Detail.h"
#include "Class/Var_Class.h"

#include <utility>

Show_Class::Show_Class(RemoveFunction removePrevious, NextFaceCallback showHomePage, NextFaceCallback showMine,
                       QObject *parent)
    : QObject(parent)
{
    Var_Class::C_ShowHomePage = std::move(showHomePage);
    Var_Class::C_ShowMine = std::move(showMine);
    new Show_C_Detail(std::move(removePrevious), parent);
    deleteLater();
}
