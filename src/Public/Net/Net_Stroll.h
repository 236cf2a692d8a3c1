#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Net_Data;

// user.PCReg with autoreg 1: registers a generated guest account. The
// reply's `uid`, `ssid` and `username` go to User_Id, User_Session and
// User_Name; the password is the guests' default from the settings, and a
// guest always gets the first-login form (Login_Has_First := 1).
// Sends on construction, copies the reply into Var_Basic before fun_Success
// runs and deletes itself once completed. With a context, a completion that
// comes after the context is gone changes nothing and calls nobody.
class Net_Stroll : public QObject
{
    Q_OBJECT
public:
    Net_Stroll(Callback success, Callback failure, QObject *context = nullptr);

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
