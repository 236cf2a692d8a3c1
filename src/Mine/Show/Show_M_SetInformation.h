#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_M_SetInformation;

// The profile's controller. Entry kind 1: opened from the settings menu and
// back to a new one; 2: from the dashboard and back to a new dashboard. The
// screen that opened it goes once the form is on show.
class Show_M_SetInformation : public ScreenController
{
    Q_OBJECT
public:
    Show_M_SetInformation(RemoveFunction removePrevious, int entryKind, QObject *parent = nullptr);

    int int_Enter_Type = 1;
    QPointer<Face_M_SetInformation> sprite_SetInformation;

private:
    void FunOpen(const QString &door) override;
};
