#pragma once

#include "Public/Show/ScreenController.h"

// One exercise's statistics' controller (the tile M_Exercise_Now). Placeholder until the screen lands: it shows nothing, so the screen
// that opened it stays on show and in use.
class Show_M_Statistics_Exercise : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_M_Statistics_Exercise(RemoveFunction removePrevious, QObject *parent = nullptr);
};
