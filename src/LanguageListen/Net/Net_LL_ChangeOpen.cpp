/*
 * Reads LL_NowOpen and the book while being constructed and sends at once, so a caller must store
 * the new section before creating the object.
 */
#include "LanguageListen/Net/Net_LL_ChangeOpen.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

Net_LL_ChangeOpen::Net_LL_ChangeOpen() : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UpdTxOpen"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), Var_LanguageListen::LL_BookId)
                     .add(QStringLiteral("open"), Var_LanguageListen::LL_NowOpen)
                     .toString();
    send();
}
