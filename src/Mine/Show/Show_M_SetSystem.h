#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_M_SetSystem;

// The sound settings' controller: shows the switches, removes the screen
// that was left and, on leaving, builds a new settings menu.
class Show_M_SetSystem : public ScreenController
{
    Q_OBJECT
public:
    Show_M_SetSystem(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_M_SetSystem> sprite_SetSystem;

private:
    void FunOpen(const QString &door) override;
};
