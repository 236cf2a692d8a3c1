#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_M_SetStudyGrade;

// The grade screen's controller. Entry kind 1: opened from the settings menu and
// back to a new one; 2: from the dashboard and back to a new dashboard. The
// screen that opened it goes once the screen is on show.
class Show_M_SetStudyGrade : public ScreenController
{
    Q_OBJECT
public:
    Show_M_SetStudyGrade(RemoveFunction removePrevious, int entryKind, QObject *parent = nullptr);

    int int_Enter_Type = 1;
    QPointer<Face_M_SetStudyGrade> sprite_SetStudyGrade;

private:
    void FunOpen(const QString &door) override;
};
