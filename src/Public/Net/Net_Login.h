#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Net_Data;

// user.PCLogin: signs in with User_Name and User_Password. The reply's
// `uid`, `ssid` and `firstlogin` go to User_Id, User_Session and
// Login_Has_First.
// Sends on construction, copies the reply into Var_Basic before fun_Success
// runs and deletes itself once completed. With a context, a completion that
// comes after the context is gone changes nothing and calls nobody.
class Net_Login : public QObject
{
    Q_OBJECT
public:
    Net_Login(Callback success, Callback failure, QObject *context = nullptr);

    QString str_UpData;
    // The reply as parsed; on a refusal the refusing reply.
    ReplyEnvelope xml_Return;
    Callback fun_Success;
    Callback fun_Failure;

private:
    void onSuccess();
    void onFailure();

    QPointer<Net_Data> m_net;
};
