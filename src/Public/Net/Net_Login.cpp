/*
 * Sends the stored name and password as one request and leaves the reply to readSignIn().
 */
#include "Public/Net/Net_Login.h"

#include "Public/Net/RequestEnvelope.h"

Net_Login::Net_Login(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The flag is 4 for System_Type 1 and 1 for every other type.
    str_UpData = RequestEnvelope(QStringLiteral("user.PCLogin"))
                     .add(QStringLiteral("username"), Var_Basic::User_Name)
                     .add(QStringLiteral("password"), Var_Basic::User_Password)
                     .add(QStringLiteral("flag"), Var_Basic::System_Type == 1 ? 4 : 1)
                     .toString();
    send();
}

void Net_Login::readReply()
{
    readSignIn();
}
