#include "HomePage/Show/Show_HP_Exercise_Answer.h"

#include <utility>

Show_HP_Exercise_Answer::Show_HP_Exercise_Answer(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
}

void Show_HP_Exercise_Answer::FunRemove()
{
    deleteLater();
}
