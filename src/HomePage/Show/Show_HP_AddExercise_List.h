#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class Face_HP_AddExercise_List;

// The catalogue's controller: shows the exercises that can be subscribed and
// goes back to the hub when the list is left or an exercise was subscribed.
class Show_HP_AddExercise_List : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once this controller's screen is on show.
    explicit Show_HP_AddExercise_List(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;
    QPointer<Face_HP_AddExercise_List> sprite_AddExercise_List;

    // The remove function handed to the controller that follows.
    void FunRemove();

private:
    void FunExit();

    bool m_left = false;
};
