#include "Mine/Net/Net_M_Feedback.h"

Net_M_Feedback::Net_M_Feedback(Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    Q_UNUSED(success);
    if (failure)
        failure();
    deleteLater();
}
