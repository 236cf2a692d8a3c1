#include "Mine/Net/Net_M_Statistics_Listen.h"

Net_M_Statistics_Listen::Net_M_Statistics_Listen(Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    Q_UNUSED(success);
    if (failure)
        failure();
    deleteLater();
}
