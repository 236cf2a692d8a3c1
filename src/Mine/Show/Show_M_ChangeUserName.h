#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_M_ChangeUserName;

// The user-name change's controller: shows the screen full size, removes the
// settings menu that was left, and on the screen's exit builds a new settings
// menu, which takes this screen down once it shows.
class Show_M_ChangeUserName : public ScreenController
{
    Q_OBJECT
public:
    Show_M_ChangeUserName(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_M_ChangeUserName> sprite_ChangeUserName;

private:
    void FunOpen(const QString &door) override;
};
