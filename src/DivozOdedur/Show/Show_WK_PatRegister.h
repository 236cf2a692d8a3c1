#pragma once

#include "Public/Show/ScreenController.h"


// PLACEHOLDER [CF]: gets a photograph from the picture source (camera, else a file) and builds the crop controller with it.
class Show_WK_PatRegister : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_PatRegister(RemoveFunction removePrevious, QObject *parent = nullptr);
};
