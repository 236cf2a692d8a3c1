/*
 * Sends the request that removes one member from the class on show, all from the constructor.
 */
#include "Class/Net/Net_C_DeleteMember.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_DeleteMember::Net_C_DeleteMember(int memberId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The class id is fixed here, before sending, whatever room opens later.
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_DelClsMember"))
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .add(QStringLiteral("memberid"), memberId)
                     .toString();
    send();
}
