#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// The custom list screen's controller: loads the open exercise's custom list
// at Exercise_AddList_NowDo under the overlay, shows its questions and removes
// the screen that was left.
class Show_HP_Exercise_Custom : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_Exercise_Custom(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;

    // The remove function handed to the controller that follows.
    void FunRemove();
};
