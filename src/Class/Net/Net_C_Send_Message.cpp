/*
 * Sends a text from the signed-in user to one member, all from the constructor. The session goes
 * as uid and the receiver's id as to; the class id is the one on show when the object is built.
 */
#include "Class/Net/Net_C_Send_Message.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_Send_Message::Net_C_Send_Message(const QString &text, int memberId, Callback success, Callback failure,
                                       QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_ClassSendMsg"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("to"), memberId)
                     .add(QStringLiteral("msg"), text)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .toString();
    send();
}
