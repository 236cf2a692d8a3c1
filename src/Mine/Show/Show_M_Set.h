#pragma once

#include "Public/Show/ScreenController.h"

// The settings menu's controller; leaving builds a new dashboard. Placeholder until the screen
// lands: it shows nothing, so the screen that opened it stays on show and in use.
class Show_M_Set : public ScreenController
{
    Q_OBJECT
public:
    Show_M_Set(RemoveFunction removePrevious, QObject *parent = nullptr);
};
