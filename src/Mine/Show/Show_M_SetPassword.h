#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_M_SetPassword;

// The password change's controller: shows the screen full size, removes the
// settings menu that was left, and on the screen's exit builds a new settings
// menu, which takes this screen down once it shows.
class Show_M_SetPassword : public ScreenController
{
    Q_OBJECT
public:
    Show_M_SetPassword(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_M_SetPassword> sprite_SetPassword;

private:
    void FunOpen(const QString &door) override;
};
