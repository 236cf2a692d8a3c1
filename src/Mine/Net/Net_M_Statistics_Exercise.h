#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.ST_GetModel: the series of subscribed exercise `index` into its entry
// of M_Exercise_StatisticsData, under its entry of M_Exercise_StatisticsLoader.
// By the flag: 2 succeeds before the constructor returns, 1 waits for the
// load in flight, 0 sends. Placeholder until the request lands: it succeeds
// in state 2 and fails otherwise, at once.
class Net_M_Statistics_Exercise : public QObject
{
    Q_OBJECT
public:
    Net_M_Statistics_Exercise(int index, Callback success, Callback failure, QObject *context = nullptr);
};
