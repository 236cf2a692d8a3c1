#include "DivozOdedur/Show/Show_WK_ExerciseExam.h"

Show_WK_ExerciseExam::Show_WK_ExerciseExam(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
