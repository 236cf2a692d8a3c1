/*
 * Sends the old and new password on construction and, when the reply is read, takes the new one
 * over locally.
 */
#include "Mine/Net/Net_M_SetPassword.h"

#include "Public/Net/RequestEnvelope.h"

Net_M_SetPassword::Net_M_SetPassword(const QString &oldPassword, const QString &newPassword, Callback success,
                                     Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
    , str_Password_New(newPassword)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.PCUpdPsd"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("password_old"), oldPassword)
                     .add(QStringLiteral("password_new"), str_Password_New)
                     .toString();
    send();
}

void Net_M_SetPassword::readReply()
{
    // Uses the copy kept at construction, so the stored password is the one that was sent.
    Var_Basic::User_Password = str_Password_New;
}
