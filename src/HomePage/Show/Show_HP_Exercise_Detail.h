#pragma once

#include "Public/Show/ScreenController.h"

#include <QPointer>
#include <QStringList>

class Face_HP_Exercise_Detail;

// The exercise detail's controller: loads the open exercise's detail
// (Exercise_Now) under the overlay, shows its groups and custom lists, removes
// the screen that was left, then preloads every custom list. Each way on
// builds the next controller, which removes this one once it shows.
class Show_HP_Exercise_Detail : public ScreenController
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_Exercise_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);

    QPointer<Face_HP_Exercise_Detail> sprite_Detail;

    // The events of the view that open another screen.
    static const QStringList Doors;

private:
    void FunShowDetail();
    void FunFailure();
    void FunOpen(const QString &door) override;
    void FunPreload();

};
