/*
 * Asks the service to move the founder role to another member, all from the constructor. The
 * session of the user giving it up goes as uid, the receiver's id as touid.
 */
#include "Class/Net/Net_C_TurnFounder.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Basic.h"

Net_C_TurnFounder::Net_C_TurnFounder(int memberId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_TransferFounder"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("touid"), memberId)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .toString();
    send();
}
