#pragma once

#include "Public/Show/ScreenController.h"

// The grade's controller. Entry kind 1: opened from the settings menu and back to it; 2: from the
// dashboard and back to a new one. Placeholder until the screen lands: it shows nothing, so the
// screen that opened it stays on show and in use.
class Show_M_SetStudyGrade : public ScreenController
{
    Q_OBJECT
public:
    Show_M_SetStudyGrade(RemoveFunction removePrevious, int entryKind, QObject *parent = nullptr);

    int int_Entry_Kind = 1;
};
