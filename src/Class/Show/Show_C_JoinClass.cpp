/*
 * Hosts the screen for joining a class by code and opens the screen that follows it. With nothing
 * to load, the constructor creates and hosts the view directly, and its two events arrive in
 * FunOpen().
 */
#include "Class/Show/Show_C_JoinClass.h"

#include "Class/Face/Face_C_JoinClass.h"
#include "Class/Show/Show_C_Create.h"
#include "Class/Show/Show_C_Detail.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_C_JoinClass::Show_C_JoinClass(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_JoinClass = new Face_C_JoinClass;
    // FunOpen() has a branch for each event listed here, so a new one needs a change in both
    // places.
    FunHost<Face_C_JoinClass>(sprite_JoinClass, {FaceEvent::FunExit, FaceEvent::FunSearchClass});
}

void Show_C_JoinClass::FunOpen(const QString &door)
{
    // The next screen takes this one down once it shows.
    if (door == FaceEvent::FunExit)
        new Show_C_Detail(FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunSearchClass)
        new Show_C_Create(FunGuardedRemove(), parent());
}
