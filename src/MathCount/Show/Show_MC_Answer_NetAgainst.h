#pragma once

#include "Public/Show/ScreenController.h"

// A versus run of the drill type MC_NowShow_Mold / MC_NowShow_Practice; it
// goes back to the versus list when it closes.
class Show_MC_Answer_NetAgainst : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_MC_Answer_NetAgainst(RemoveFunction removePrevious, QObject *parent = nullptr);
};
