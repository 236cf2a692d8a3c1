#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Net_Data;

// user.GetUInfo: loads the user record of the session that was current when
// the object was built. Every field of the record is written, a missing
// numeric field as 0 and a missing text as "".
// Sends on construction, copies the reply into Var_Basic before fun_Success
// runs and deletes itself once completed. With a context, a completion that
// comes after the context is gone changes nothing and calls nobody.
class Net_Start : public QObject
{
    Q_OBJECT
public:
    Net_Start(Callback success, Callback failure, QObject *context = nullptr);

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
