#pragma once

#include "Public/Show/ScreenController.h"

// Placeholder until the screen lands: joining a class by invitation code.
// It shows nothing, so the class list stays on show and in use.
class Show_C_JoinClass : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_C_JoinClass(RemoveFunction removePrevious, QObject *parent = nullptr);
};
