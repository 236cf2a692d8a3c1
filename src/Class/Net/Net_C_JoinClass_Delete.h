#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_DelRequest: deletes one join request, by its id alone. Sent by the
// applicant withdrawing a request and by a manager reviewing one; the caller
// applies the deletion to its own lists once the service has accepted it.
class Net_C_JoinClass_Delete : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_JoinClass_Delete(int requestId, Callback success, Callback failure, QObject *context = nullptr);
};
