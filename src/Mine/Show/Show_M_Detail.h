#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_M_Detail;

// The dashboard's controller: shows the dashboard at once (each build only
// loads what is not loaded yet), removes the screen that was left, opens the
// statistics screens and, through the area's openers, the class list and the
// home page, then prefetches every statistics series.
//
// The settings, profile and grade events are heard but open nothing yet.
// Whoever comes back here builds a new Show_M_Detail with its own remove
// function, beside this one under the same parent.
class Show_M_Detail : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once the dashboard is on show.
    explicit Show_M_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_M_Detail> sprite_Detail;

    // The events of the view that this controller handles.
    static const QStringList Doors;

    // Builds each statistics request with callbacks that do nothing, so that
    // what is loaded answers at once, what is loading is waited for and
    // only what is not loaded is sent.
    static void FunNetPrestrain();

private:
    void FunOpen(const QString &door) override;
};
