#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_Openidck: signs in with the remembered QQ or Weibo open id. The
// reply's `uid`, `ssid` and `firstlogin` go to User_Id, User_Session and
// Login_Has_First. Any failure forgets the open id (Login_OpenId := "")
// before fun_Failure runs, so the next QQ or Weibo sign-in fetches a new one.
class Net_OpenId_Login : public ApiRequest
{
    Q_OBJECT
public:
    Net_OpenId_Login(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;
    void readFailure() override;
};
