#pragma once

#include "Public/Show/ScreenController.h"

// Mental arithmetic statistics' controller. Placeholder until the screen lands: it shows nothing, so the screen
// that opened it stays on show and in use.
class Show_M_Statistics_Count : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_M_Statistics_Count(RemoveFunction removePrevious, QObject *parent = nullptr);
};
