#pragma once

#include "Public/Show/ScreenController.h"

// The dashboard's controller. Placeholder until the screen lands: it shows nothing, so the screen
// that opened it stays on show and in use.
class Show_M_Detail : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_M_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);
};
