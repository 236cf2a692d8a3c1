#include "HomePage/Show/Show_HP_Exercise_Custom.h"

#include <utility>

Show_HP_Exercise_Custom::Show_HP_Exercise_Custom(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
}

void Show_HP_Exercise_Custom::FunRemove()
{
    deleteLater();
}
