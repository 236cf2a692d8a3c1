#pragma once

#include "Public/Net/ApiRequest.h"

// Placeholder until the request lands: fails at once. user.CG_ClassMsgList: the user's conversations in the class on show.
class Net_C_Get_MessageLister : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_MessageLister(Callback success, Callback failure, QObject *context = nullptr);
};
