#include "Mine/Net/Net_M_Statistics_Count.h"

Net_M_Statistics_Count::Net_M_Statistics_Count(Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    Q_UNUSED(success);
    if (failure)
        failure();
    deleteLater();
}
