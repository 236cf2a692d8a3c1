#include "Mine/Net/Net_M_Statistics_Exercise.h"

#include "Mine/Var_Mine.h"
#include "Public/Var/LoadState.h"

Net_M_Statistics_Exercise::Net_M_Statistics_Exercise(int index, Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    // Only a series already in memory is served.
    if (Var_Mine::M_Exercise_StatisticsLoader->value(index, 0) == int(LoadState::Loaded)) {
        if (success)
            success();
    } else if (failure) {
        failure();
    }
    deleteLater();
}
