#include "Public/Net/Net_OpenId_Login.h"

#include "Public/Net/RequestEnvelope.h"

Net_OpenId_Login::Net_OpenId_Login(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_Openidck"))
                     .add(QStringLiteral("openid"), Var_Basic::Login_OpenId)
                     .toString();
    send();
}

void Net_OpenId_Login::readReply()
{
    readSignIn();
}

void Net_OpenId_Login::readFailure()
{
    // A refused or unreachable open id is not tried again at the next start.
    Var_Basic::Login_OpenId.clear();
}
