/*
 * Sends the request on construction, identified by the session alone, with empty callbacks and no
 * context object.
 */
#include "Mine/Net/Net_M_FeedbackHasLook.h"

#include "Public/Net/RequestEnvelope.h"

Net_M_FeedbackHasLook::Net_M_FeedbackHasLook()
    : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.FB_UpdRead"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    send();
}
