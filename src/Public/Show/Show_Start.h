#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class Face_Start;
class Face_VersionUpData;

// The start controller, between the shell and a signed-in client. Built at
// every launch and restart (and again after registration or a sign-out), it
// reads the local files, asks for the newest version on system type 1, shows
// the update notes once after an update, then the start screen; a sign-in
// on that screen leads through the user record to the next screen.
class Show_Start : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once the start screen is on show.
    explicit Show_Start(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;
    bool boo_Juge_NewInstallation = false;
    QPointer<Face_Start> sprite_Start;
    QPointer<Face_VersionUpData> sprite_VersionUpData;

    // The remove function handed to the next controller.
    void FunRemove();

    // After a sign-in or the first-login form: the user record under the
    // overlay, the load flags afresh, then the next screen with `remove`.
    // A failed fetch removes the overlay and runs `failed`.
    static void FunGetStartData(QObject *context, RemoveFunction remove, Callback failed);

private:
    void FunFilesRead();
    void FunShowVersionUpData();
    void FunCloseVersionUpData();
    void FunShowStart();
    void FunLogin();
    void FunGetStartData();
    void FunRegister();
    void FunShowRegisterOver();
};
