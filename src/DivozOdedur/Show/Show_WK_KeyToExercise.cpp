#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"

Show_WK_KeyToExercise::Show_WK_KeyToExercise(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
