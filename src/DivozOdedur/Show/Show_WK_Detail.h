#pragma once

#include "Public/Show/ScreenController.h"

// The book overview's controller.
class Show_WK_Detail : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);
};
