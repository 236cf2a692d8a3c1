#pragma once

#include "Public/Show/ScreenController.h"
#include "DivozOdedur/RedoProgress.h"

// The portrait redo screen's controller.
class Show_WK_PatExam_S : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_PatExam_S(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent = nullptr);
};
