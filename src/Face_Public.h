#pragma once

#include "Platform/DisplayObject.h"
#include "Public/Var/Var_Basic.h"

#include <QSizeF>

// The shell: fixes the logical screen, builds the root view and the loading
// overlay, the global state and the back key, reads the installed version
// and hands over to the start controller. Thrown away whole by a restart.
class Face_Public : public DisplayObject
{
    Q_OBJECT
public:
    Face_Public(int systemType, NextFaceCallback nextFace, DisplayObject *parent = nullptr);

    // Sets the screen fields of Var_Basic for a device of w by h pixels.
    static void FunScreenGeometry(double deviceWidth, double deviceHeight);
    // The device size: the stage's pixel size.
    static QSizeF FunDeviceSize();
};
