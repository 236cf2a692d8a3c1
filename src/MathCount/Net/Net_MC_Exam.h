#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.DX_GetKs: the problem set of the chosen drill type.
// Placeholder until the request itself is written: it sends nothing and
// fails on the next turn of the event loop, leaving the problem set alone.
class Net_MC_Exam : public QObject
{
    Q_OBJECT
public:
    Net_MC_Exam(Callback success, Callback failure, QObject *context = nullptr);

    Callback fun_Success;
    Callback fun_Failure;
};
