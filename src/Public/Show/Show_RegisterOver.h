#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class Face_RegisterOver;

// The first-login controller: after a first sign-in or a registration it
// shows the form for nickname, sex and grade; once the form is saved it
// fetches the user record and hands over to the next screen.
class Show_RegisterOver : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once the form is on show.
    explicit Show_RegisterOver(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;
    QPointer<Face_RegisterOver> sprite_RegisterOver;

    // The remove function handed to the next controller.
    void FunRemove();

private:
    void FunShowRegisterOver();
    void FunGetStartData();
};
