#pragma once

#include "Public/Net/ApiRequest.h"

// user.PCReg with autoreg 1: registers a generated guest account. The
// reply's `uid`, `ssid` and `username` go to User_Id, User_Session and
// User_Name; the password is the guests' default from the settings, and a
// guest always gets the first-login form (Login_Has_First := 1).
class Net_Stroll : public ApiRequest
{
    Q_OBJECT
public:
    Net_Stroll(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;
};
