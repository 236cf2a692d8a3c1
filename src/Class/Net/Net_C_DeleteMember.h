#pragma once

#include "Public/Net/ApiRequest.h"

// Placeholder until the request lands: fails at once. user.CG_DelClsMember: removes a member from the class on show.
class Net_C_DeleteMember : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_DeleteMember(int memberId, Callback success, Callback failure, QObject *context = nullptr);
};
