#pragma once

#include "Public/Net/ApiRequest.h"

// user.CT_UpdScreen: stores the redo screens' orientation
// (WK_HandlePat_ScreenType as it is when built) so that the next overview
// load brings it back. Nobody hears of the answer: a failure leaves the
// orientation chosen on this device until the overview is loaded again.
class Net_WK_Change_HandPatScreenType : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_Change_HandPatScreenType();
};
