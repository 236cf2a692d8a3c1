#include "HomePage/Show/Show_HP_AddExercise_List.h"

#include <utility>

Show_HP_AddExercise_List::Show_HP_AddExercise_List(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
}

void Show_HP_AddExercise_List::FunRemove()
{
    deleteLater();
}
