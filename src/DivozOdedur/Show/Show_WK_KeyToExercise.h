#pragma once

#include "Public/Show/ScreenController.h"

// The one-key runner: opens the current entry of the run list or ends the run.
class Show_WK_KeyToExercise : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_KeyToExercise(RemoveFunction removePrevious, QObject *parent = nullptr);
};
