#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.DX_ResetDyTx: turns every word of a unit back to not passed, in the
// cached lesson records and on the server, and counts its lessons anew.
class Net_LL_ResetUnit : public QObject
{
    Q_OBJECT
public:
    Net_LL_ResetUnit(int unit, Callback success, Callback failure, QObject *context = nullptr);
};
