#include "Mine/Net/Net_M_Statistics_StudyTime.h"

Net_M_Statistics_StudyTime::Net_M_Statistics_StudyTime(Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    Q_UNUSED(success);
    if (failure)
        failure();
    deleteLater();
}
