#pragma once

#include "Public/Show/ScreenController.h"

// Study-time statistics' controller. Placeholder until the screen lands: it shows nothing, so the screen
// that opened it stays on show and in use.
class Show_M_Statistics_StudyTime : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_M_Statistics_StudyTime(RemoveFunction removePrevious, QObject *parent = nullptr);
};
