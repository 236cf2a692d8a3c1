/*
 * Asks the server to store a new identity for one member of the class on show. The constructor
 * builds the request and sends it at once.
 */
#include "Class/Net/Net_C_ChangeMember_Role.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_ChangeMember_Role::Net_C_ChangeMember_Role(int memberId, int identity, Callback success, Callback failure,
                                                 QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The identity goes out exactly as passed; no range check happens here.
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_UpdIdentity"))
                     .add(QStringLiteral("memberuid"), memberId)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .add(QStringLiteral("identity"), identity)
                     .toString();
    send();
}
