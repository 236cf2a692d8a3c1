#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// One drill run of the open exercise (Exercise_DoDetail: 1 a group, 2 a
// custom list, 3 the wrong items): fetches the items, shows the drill runner,
// uploads the result it hands up and, on leaving, waits for that upload before
// it goes back to the screen the run came from.
class Show_HP_Exercise_Answer : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_Exercise_Answer(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;

    // The remove function handed to the controller that follows.
    void FunRemove();
};
