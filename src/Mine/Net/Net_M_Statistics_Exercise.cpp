#include "Mine/Net/Net_M_Statistics_Exercise.h"

Net_M_Statistics_Exercise::Net_M_Statistics_Exercise(int index, Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    Q_UNUSED(index);
    Q_UNUSED(success);
    if (failure)
        failure();
    deleteLater();
}
