#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.ST_GetTx: the dictation series into Var_Mine, under Var_Net::Net_M_StatisticsListen_Success.
// By the flag: 2 succeeds before the constructor returns, 1 waits for the
// load in flight, 0 sends. Placeholder until the request lands: it succeeds
// in state 2 and fails otherwise, at once.
class Net_M_Statistics_Listen : public QObject
{
    Q_OBJECT
public:
    Net_M_Statistics_Listen(Callback success, Callback failure, QObject *context = nullptr);
};
