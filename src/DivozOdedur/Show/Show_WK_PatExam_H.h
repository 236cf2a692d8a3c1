#pragma once

#include "Public/Show/ScreenController.h"
#include "DivozOdedur/RedoProgress.h"

// The landscape redo screen's controller.
class Show_WK_PatExam_H : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_PatExam_H(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent = nullptr);
};
