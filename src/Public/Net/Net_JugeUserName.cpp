#include "Public/Net/Net_JugeUserName.h"

#include "Public/Net/RequestEnvelope.h"

Net_JugeUserName::Net_JugeUserName(const QString &name, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Name(name)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.PCUNAMECK"))
                     .add(QStringLiteral("username"), str_User_Name)
                     .toString();
    send();
}

void Net_JugeUserName::readFailure()
{
    // Only a refusal carries the service's words; other failures have no reply to read.
    const QString msg = QStringLiteral("msg");
    str_Error_Massage = Var_Basic::Net_Failure_Type == NetFailure::Refused && xml_Return.has(msg) ? xml_Return.text(msg) : QString();
}
