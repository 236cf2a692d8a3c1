/*
 * Sends a join request for an invitation code and checks the reply before reporting success. The
 * constructor sends it with FunRead() as the step for the reply, and FunRead() ends the request
 * through either succeed() or failUnreadable().
 */
#include "Class/Net/Net_C_JoinClass.h"

#include "Public/Net/RequestEnvelope.h"

Net_C_JoinClass::Net_C_JoinClass(const QString &message, const QString &invitationCode, Callback success,
                                 Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_Message(message)
    , str_InvitationCode(invitationCode)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_InvitationCode"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("invitationcode"), str_InvitationCode)
                     .add(QStringLiteral("message"), str_Message)
                     .toString();
    sendStep([this] { FunRead(); });
}

void Net_C_JoinClass::FunRead()
{
    bool ok = false;
    const int id = xml_Return.number(QStringLiteral("inviid"), &ok);
    // An id of 0 or below is refused like an unreadable one.
    if (!ok || id <= 0) {
        failUnreadable();
        return;
    }
    // Both fields are filled before succeed(), so the success callback can read them.
    int_RequestId = id;
    str_ManagerNames = xml_Return.text(QStringLiteral("managernames"));
    succeed();
}
