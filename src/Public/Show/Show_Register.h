#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class Face_Register;

// The registration controller: shows the registration screen; a registered
// user goes on to the first-login form, leaving goes back to a new start.
class Show_Register : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once the registration screen is on show.
    explicit Show_Register(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;
    QPointer<Face_Register> sprite_Register;

    // The remove function handed to the next controller.
    void FunRemove();

private:
    void FunExit();
    void FunRegister();
    void FunStopListening();
    RemoveFunction FunGuardedRemove();
};
