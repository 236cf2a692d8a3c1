#include "HomePage/Show/Show_HP_Exercise_Detail.h"

#include <utility>

Show_HP_Exercise_Detail::Show_HP_Exercise_Detail(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
}

void Show_HP_Exercise_Detail::FunRemove()
{
    deleteLater();
}
