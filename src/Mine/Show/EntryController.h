#pragma once

#include "Public/Show/ScreenController.h"

// A controller of a screen opened both from the settings menu (entry kind 1)
// and from the dashboard (2): leaving builds a new one of the screen it came
// from, beside it under the same parent.
class EntryController : public ScreenController
{
    Q_OBJECT
public:
    static constexpr int EntryFromSettings = 1;
    static constexpr int EntryFromDashboard = 2;

    int int_Enter_Type = EntryFromSettings;

protected:
    EntryController(RemoveFunction removePrevious, int entryKind, QObject *parent);

private:
    void FunOpen(const QString &door) override;
};
