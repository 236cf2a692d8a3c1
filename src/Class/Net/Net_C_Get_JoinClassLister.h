#pragma once

#include "Public/Net/ApiRequest.h"

// Placeholder until the request lands: fails at once. user.CG_GetInvitation: the join requests of the class on show.
class Net_C_Get_JoinClassLister : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_JoinClassLister(Callback success, Callback failure, QObject *context = nullptr);
};
