#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_UpdTxOpen: stores the hub's open section of the chosen book, as it
// stands when built. Nobody waits for it; a failure leaves the server's
// former section, which the next study list brings back.
class Net_LL_ChangeOpen : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_ChangeOpen();
};
