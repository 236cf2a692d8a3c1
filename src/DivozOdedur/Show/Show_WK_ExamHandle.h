#pragma once

#include "Public/Show/ScreenController.h"


// PLACEHOLDER [RG]: the registration controller: hosts Face_WK_ExamHandle over the registration batch; sends what was registered on leaving; then the overview.
class Show_WK_ExamHandle : public ScreenController
{
    Q_OBJECT
public:
    Show_WK_ExamHandle(RemoveFunction removePrevious, QObject *parent = nullptr);
};
