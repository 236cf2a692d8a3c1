#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>

class Face_MC_AddCustom;

// The custom-drill editor's controller: shows the editor, removes the drill
// list it came from, and on "FunExit" opens the drill list again, which
// takes the editor down once it shows.
class Show_MC_AddCustom : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_MC_AddCustom(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_AddCustom> sprite_AddCustom;

private:
    void FunOpen(const QString &door) override;
};
