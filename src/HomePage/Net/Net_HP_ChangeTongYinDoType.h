#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_UpdCtongyin: stores the homophone drill's answer mode
// (L_TongYin_DoType as it is at construction). Sent at once; the mode holds
// locally whatever the outcome, so nobody is called back.
class Net_HP_ChangeTongYinDoType : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_ChangeTongYinDoType();

    int int_DoType = 0;
};
