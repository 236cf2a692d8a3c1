#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_M_Set;

// The settings menu's controller: shows the menu, removes the screen that
// was left, opens each setting screen, goes back to a new dashboard, and
// signs out to the start screen. The sound settings open on "FunSetSystem",
// which no row of the menu sends, so they cannot be reached from it. Whoever comes back here builds a new
// Show_M_Set with its own remove function, beside this one.
class Show_M_Set : public ScreenController
{
    Q_OBJECT
public:
    Show_M_Set(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_M_Set> sprite_Set;

    // The events of the view that this controller handles.
    static const QStringList Doors;

    // Forgets the remembered sign-in: login type 0, no account marked as the
    // current one, the accounts file written again.
    static void FunSignOut();

private:
    void FunOpen(const QString &door) override;
};
