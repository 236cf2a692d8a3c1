#pragma once

#include "Public/Net/ApiRequest.h"

// The QQ (type 1) or Weibo (type 2) sign-in with the code of the web page:
// user.CG_GetSession turns the code into a session and an open id, which
// replaces Login_OpenId at once; user.CG_SessionCk then signs in with that
// session, and its `uid`, `ssid` and `firstlogin` go to User_Id, User_Session
// and Login_Has_First before fun_Success runs. A failure of either request
// calls fun_Failure; the second is not sent when the first fails.
// str_UpData and xml_Return hold the request sent last and its reply.
class Net_Login_Other : public ApiRequest
{
    Q_OBJECT
public:
    Net_Login_Other(int type, const QString &code, Callback success, Callback failure,
                    QObject *context = nullptr);

private:
    void onSession();
};
