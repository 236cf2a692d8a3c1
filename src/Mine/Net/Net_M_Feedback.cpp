#include "Mine/Net/Net_M_Feedback.h"

#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

Net_M_Feedback::Net_M_Feedback(Callback success, Callback failure, QObject *context)
    : QObject(context)
{
    // Only a thread already in memory is served.
    if (Var_Net::Net_M_Feedback_Success == int(LoadState::Loaded)) {
        if (success)
            success();
    } else if (failure) {
        failure();
    }
    deleteLater();
}
