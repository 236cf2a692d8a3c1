#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_UpdKsOpen: stores the drill list's open group (MC_NowOpen) as it
// stands when built. Nobody waits for it; a failure leaves the server's
// former group, which the next study list brings back.
class Net_MC_ChangeOpen : public ApiRequest
{
    Q_OBJECT
public:
    Net_MC_ChangeOpen();
};
