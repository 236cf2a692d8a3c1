#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// The exercise detail's controller: loads the open exercise's detail
// (Exercise_Now) under the overlay, shows its groups and custom lists, removes
// the screen that was left, then preloads every custom list. Each way on
// builds the next controller, which removes this one once it shows.
class Show_HP_Exercise_Detail : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_Exercise_Detail(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;

    // The remove function handed to the controller that follows.
    void FunRemove();
};
