#pragma once

#include "Public/Show/ScreenController.h"

// Placeholder until the screen lands. The class room of the class at C_NowShow_Class.
class Show_C_Information : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_C_Information(RemoveFunction removePrevious, QObject *parent = nullptr);
};
