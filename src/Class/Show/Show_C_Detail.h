#pragma once

#include "Public/Show/ScreenController.h"

// Placeholder until the screen lands. The class list.
class Show_C_Detail : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_C_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);
};
