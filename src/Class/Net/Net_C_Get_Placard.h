#pragma once

#include "Public/Net/ApiRequest.h"

// Placeholder until the request lands: fails at once. user.CG_GetClassTips: one page of the notices of the class on show.
class Net_C_Get_Placard : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_Placard(int page, Callback success, Callback failure, QObject *context = nullptr);
};
