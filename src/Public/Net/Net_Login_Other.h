#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Net_Data;

// The QQ (type 1) or Weibo (type 2) sign-in with the code of the web page:
// user.CG_GetSession turns the code into a session and an open id, which
// replaces Login_OpenId at once; user.CG_SessionCk then signs in with that
// session, and its `uid`, `ssid` and `firstlogin` go to User_Id, User_Session
// and Login_Has_First before fun_Success runs. A failure of either request
// calls fun_Failure; the second is not sent when the first fails.
// Sends on construction and deletes itself once completed. With a context,
// nothing more is copied, sent or called once the context is gone.
class Net_Login_Other : public QObject
{
    Q_OBJECT
public:
    Net_Login_Other(int type, const QString &code, Callback success, Callback failure,
                    QObject *context = nullptr);

    // The request last sent and its reply.
    QString str_UpData;
    ReplyEnvelope xml_Return;
    Callback fun_Success;
    Callback fun_Failure;

private:
    void send(Callback success);
    void onSession();
    void onSignedIn();
    void onFailure();

    QPointer<Net_Data> m_net;
};
