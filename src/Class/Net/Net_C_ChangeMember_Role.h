#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_UpdIdentity: stores a member's new identity (0 student, 1 teacher)
// in the class on show. The request names no signed-in user, so the caller
// checks the rights before it sends. Changes nothing in the model: the card
// has written the identity already.
class Net_C_ChangeMember_Role : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_ChangeMember_Role(int memberId, int identity, Callback success, Callback failure,
                            QObject *context = nullptr);
};
