#pragma once

#include "Mine/Show/EntryController.h"

#include <QPointer>

class Face_M_SetInformation;

// The profile's controller, opened from the settings menu or the
// dashboard and back to a new one of it; the screen that opened it goes
// once this one is on show.
class Show_M_SetInformation : public EntryController
{
    Q_OBJECT
public:
    Show_M_SetInformation(RemoveFunction removePrevious, int entryKind, QObject *parent = nullptr);

    QPointer<Face_M_SetInformation> sprite_SetInformation;
};
