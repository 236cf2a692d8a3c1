/*
 * Writes the session and the current orientation into str_UpData before sending, so an orientation
 * changed afterwards needs a new request to reach the server.
 */
#include "DivozOdedur/Net/Net_WK_Change_HandPatScreenType.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"

Net_WK_Change_HandPatScreenType::Net_WK_Change_HandPatScreenType()
    : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_UpdScreen"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("screen"), Var_DivozOdedur::WK_HandlePat_ScreenType)
                     .toString();
    send();
}
