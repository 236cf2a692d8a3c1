#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_DelClsMember: takes a member out of the class on show; with the
// signed-in user's own id it quits or deletes the class. The request names
// no signed-in user, so the caller checks the rights before it sends.
// Changes nothing in the model; the caller does once it succeeds.
class Net_C_DeleteMember : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_DeleteMember(int memberId, Callback success, Callback failure, QObject *context = nullptr);
};
