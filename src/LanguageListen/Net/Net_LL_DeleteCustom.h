#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_DelCustomSetting4Tx: deletes the custom word list at an index on
// the server. It changes nothing in the model; the caller takes the list
// out once this succeeds.
class Net_LL_DeleteCustom : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_DeleteCustom(int custom, Callback success, Callback failure, QObject *context = nullptr);

    int int_CustomId = 0;
};
