#pragma once

#include "Public/Var/Var_Basic.h"

#include <QPointer>

class DisplayObject;

// The screen host: puts screen views into the host layer of the root view
// and remembers the one on show with its remove function.
class Show_Face
{
public:
    static QPointer<DisplayObject> sprite_Show;
    static RemoveFunction fun_Show_Remove;

    // Adds the view on top of the host layer; the previous view stays until
    // its controller removes it.
    static void FunShow(DisplayObject *view, RemoveFunction remove);
    // Takes the view out of the host layer; a view not there is ignored.
    static void FunRemove(DisplayObject *view);
    // Restart only: takes the current view out and runs its remove function.
    static void FunEmptyFace();
};
