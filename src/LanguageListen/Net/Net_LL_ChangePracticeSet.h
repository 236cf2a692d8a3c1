#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_SetTxVoice: stores the practice's two switches (readings shown,
// prompt played) as they stand when built.
class Net_LL_ChangePracticeSet : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_ChangePracticeSet();
};
