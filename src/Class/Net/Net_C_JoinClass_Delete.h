#pragma once

#include "Public/Net/ApiRequest.h"

// Placeholder until the request lands: fails at once. user.CG_DelRequest: deletes one join request.
class Net_C_JoinClass_Delete : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_JoinClass_Delete(int requestId, Callback success, Callback failure, QObject *context = nullptr);
};
