/*
 * Sends the current open group under the user's session, with empty callbacks and no context, so
 * neither outcome is reported to a screen.
 */
#include "MathCount/Net/Net_MC_ChangeOpen.h"

#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"

Net_MC_ChangeOpen::Net_MC_ChangeOpen() : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UpdKsOpen"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("open"), Var_MathCount::MC_NowOpen)
                     .toString();
    send();
}
