#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_EditManageRole: makes a member of the class on show one of its
// administrators. Its uid is the member's id, not the signed-in user's key,
// so the caller checks the rights before it sends. Changes nothing in the
// model.
class Net_C_Administrator : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Administrator(int memberId, Callback success, Callback failure, QObject *context = nullptr);
};
