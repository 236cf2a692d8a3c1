#pragma once

#include "Public/Net/ApiRequest.h"

// user.CT_UpdGetpass: stores the overview's include-passed switch as it
// stands when built. Nobody waits for it; a failure leaves the switch as the
// pupil set it here, and the server's former value comes back at the next load.
class Net_WK_ChangeDoPassExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_ChangeDoPassExam();
};
