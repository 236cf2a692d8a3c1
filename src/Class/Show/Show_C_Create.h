#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_C_Create;

// The find-or-create wizard's controller: loads the province list under the
// overlay (at once when loaded already), shows the wizard, then removes the
// screen that was left. It ends in the class list, or in the room of a
// class just founded. A failed load leaves the previous screen on show,
// without a message.
class Show_C_Create : public ScreenController
{
    Q_OBJECT
public:
    explicit Show_C_Create(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_C_Create> sprite_Create;

    // The events of the wizard that this controller handles.
    static const QStringList Doors;

private:
    void FunShowCreate();
    void FunFailure();
    void FunOpen(const QString &door) override;
};
