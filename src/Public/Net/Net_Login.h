#pragma once

#include "Public/Net/ApiRequest.h"

// user.PCLogin: signs in with User_Name and User_Password. The reply's
// `uid`, `ssid` and `firstlogin` go to User_Id, User_Session and
// Login_Has_First.
class Net_Login : public ApiRequest
{
    Q_OBJECT
public:
    Net_Login(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;
};
