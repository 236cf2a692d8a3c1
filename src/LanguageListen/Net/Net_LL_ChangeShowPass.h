#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_UpdShowpass: stores whether the wrong-word book shows passed
// words, as it stands when built. A setting of the user, not of a book.
class Net_LL_ChangeShowPass : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_ChangeShowPass();
};
