#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_MC_Against;

// The versus list's controller: "FunExit" goes back to the drill list,
// "FunDoPractice" opens the versus kind MC_AgainstType for the drill type
// chosen. The screen that was left goes once the list is on show.
class Show_MC_Against : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_MC_Against(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_MC_Against> sprite_Against;

    // The events of the view that this controller handles.
    static const QStringList Doors;

private:
    void FunOpen(const QString &door) override;
    void FunDoPractice();
};
