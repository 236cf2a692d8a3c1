#pragma once

#include "Public/Show/ScreenController.h"

// The drill run of a wrong-item exercise's items, handed to the drills already.
class Show_WK_ExerciseExam : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_ExerciseExam(RemoveFunction removePrevious, QObject *parent = nullptr);
};
