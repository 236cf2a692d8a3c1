#pragma once

#include "Public/Show/ScreenController.h"

// The questions-per-run setting's controller; leaving builds the settings menu. Placeholder until
// the screen lands: it shows nothing, so the screen that opened it stays on show and in use.
class Show_M_SetExamDoNum : public ScreenController
{
    Q_OBJECT
public:
    Show_M_SetExamDoNum(RemoveFunction removePrevious, QObject *parent = nullptr);
};
