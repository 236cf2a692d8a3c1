/*
 * Signs in with two chained requests: the handler of the first reply builds and sends the second
 * from what that reply holds.
 */
#include "Public/Net/Net_Login_Other.h"

#include "Public/Net/RequestEnvelope.h"

Net_Login_Other::Net_Login_Other(int type, const QString &code, Callback success, Callback failure,
                                 QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetSession"))
                     .add(QStringLiteral("code"), code)
                     .add(QStringLiteral("type"), type)
                     .toString();
    sendStep([this] { onSession(); });
}

void Net_Login_Other::onSession()
{
    // Kept even if the second step fails: the open id is the account's.
    Var_Basic::Login_OpenId = xml_Return.text(QStringLiteral("openid"));
    // The session is read here, while xml_Return still holds the first reply.
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_SessionCk"))
                     .add(QStringLiteral("qelvxssid"), xml_Return.text(QStringLiteral("session")))
                     .toString();
    // The user record is filled before succeed(), so the success callback finds it ready.
    sendStep([this] {
        readSignIn();
        succeed();
    });
}
