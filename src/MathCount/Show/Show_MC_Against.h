#pragma once

#include "Public/Show/ScreenController.h"

// The versus list's controller: "FunExit" goes back to the drill list,
// "FunDoPractice" opens the versus kind MC_AgainstType for the drill type
// chosen.
class Show_MC_Against : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_MC_Against(RemoveFunction removePrevious, QObject *parent = nullptr);
};
