#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.CG_GetClassInfo: the signed-in user's classes with their members and
// the user's pending join requests, loaded once per sign-in under
// Var_Net::Net_Class_Success into Var_Class. The server's copy of the user's
// own name is never kept: User_NickName takes its place.
class Net_Class : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_Class(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;
};
