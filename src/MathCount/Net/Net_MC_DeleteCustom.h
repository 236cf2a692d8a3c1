#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_DelKsgz: deletes the custom drill at an index on the server. It
// changes nothing in Var_MathCount; the caller takes the drill out once this
// succeeds.
class Net_MC_DeleteCustom : public ApiRequest
{
    Q_OBJECT
public:
    Net_MC_DeleteCustom(int custom, Callback success, Callback failure, QObject *context = nullptr);

    int int_CustomId = 0;
};
