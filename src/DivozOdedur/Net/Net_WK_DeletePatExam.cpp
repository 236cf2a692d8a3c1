/*
 * Passes the callbacks and context on to ApiRequest and names the question by its server id, not
 * by its place in a batch; no local list changes here.
 */
#include "DivozOdedur/Net/Net_WK_DeletePatExam.h"

#include "Public/Net/RequestEnvelope.h"

Net_WK_DeletePatExam::Net_WK_DeletePatExam(int topicId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_DelTopic"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("topicid"), topicId)
                     .toString();
    send();
}
