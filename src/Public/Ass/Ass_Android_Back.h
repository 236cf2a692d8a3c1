#pragma once

#include "Public/Var/Var_Basic.h"

#include <QMetaObject>
#include <QPointer>

class BackKey;

// The one receiver of the hardware back key (system type 1). It keeps one
// handler, in Var_Basic::System_Android_Back, and a switch that requests
// turn off while they are out. A press while the switch is off is lost.
class Ass_Android_Back
{
public:
    static int int_Android_Status;

    static void FunAss(Callback handler);
    static void FunRegister();
    static void FunRemove();

private:
    static void onPressed();
    static QMetaObject::Connection s_connection;
    static QPointer<BackKey> s_key;
};
