/*
 * Sends a new user name and password for the current session as soon as it is constructed, with
 * the outcome going to the caller's callbacks.
 */
#include "Mine/Net/Net_M_ChangeUserName.h"

#include "Public/Net/RequestEnvelope.h"

Net_M_ChangeUserName::Net_M_ChangeUserName(const QString &userName, const QString &password, Callback success,
                                           Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
{
    // The request text must be complete before send() is called.
    str_UpData = RequestEnvelope(QStringLiteral("user.User_UpdUname"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("username"), userName)
                     .add(QStringLiteral("password"), password)
                     .toString();
    send();
}
