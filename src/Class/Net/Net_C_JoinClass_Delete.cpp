#include "Class/Net/Net_C_JoinClass_Delete.h"

#include "Public/Net/RequestEnvelope.h"

Net_C_JoinClass_Delete::Net_C_JoinClass_Delete(int requestId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The service's wire for this request names no signed-in user.
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_DelRequest"))
                     .add(QStringLiteral("id"), requestId)
                     .toString();
    send();
}
