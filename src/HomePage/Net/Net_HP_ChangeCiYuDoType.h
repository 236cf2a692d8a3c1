#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_UpdCciyu: stores the words drill's answer mode (L_CiYu_DoType as
// it is at construction). Sent at once; the mode holds locally whatever the
// outcome, so nobody is called back.
class Net_HP_ChangeCiYuDoType : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_ChangeCiYuDoType();

    int int_DoType = 0;
};
