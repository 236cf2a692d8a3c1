#include "Mine/Net/Net_M_Statistics_Count.h"

#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

Net_M_Statistics_Count::Net_M_Statistics_Count(Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    // Only a series already in memory is served.
    if (Var_Net::Net_M_StatisticsCount_Success == int(LoadState::Loaded)) {
        if (success)
            success();
    } else if (failure) {
        failure();
    }
    deleteLater();
}
