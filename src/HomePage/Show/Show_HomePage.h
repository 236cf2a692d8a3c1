#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class Face_HomePage;

// The hub's controller. Built after every sign-in and on every return to the
// hub: it loads the hub's data (at once when loaded already), shows the hub,
// removes the screen that was left, and then preloads in the background what
// the other areas and the exercise details need, each under its own load
// flag, so only what is not loaded yet (or failed) is sent again. A failed
// hub load restarts the client.
class Show_HomePage : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once the hub is on show.
    explicit Show_HomePage(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;
    QPointer<Face_HomePage> sprite_HomePage;

    // The remove function handed to the controllers opened from the hub.
    void FunRemove();

    // The events of the hub view that open another screen.
    static const QStringList Doors;

    // The screen openers between the hub screens, each taking the remove
    // function of the screen being left: a new home page (how every area
    // goes back home), the class area and the personal area.
    NextFaceCallback FunShowHomePage() const;
    NextFaceCallback FunShowClassFace() const;
    NextFaceCallback FunShowMineFace() const;

private:
    void FunShowHub();
    void FunFailure();
    void FunPreload();
    void FunOpen(const QString &door);
};
