#pragma once

#include "Public/Show/ScreenController.h"

// The find-or-create wizard's controller: loads the province list, hosts the
// wizard and ends in the class list or a new class's room.
// Placeholder until the wizard lands: it shows nothing, so the join screen
// stays on show and in use.
class Show_C_Create : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_C_Create(RemoveFunction removePrevious, QObject *parent = nullptr);
};
