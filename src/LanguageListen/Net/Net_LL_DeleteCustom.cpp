/*
 * Sends the deletion of one custom word list, named by the id read from its index at construction,
 * so later shifts of the lists do not change which one is meant.
 */
#include "LanguageListen/Net/Net_LL_DeleteCustom.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

Net_LL_DeleteCustom::Net_LL_DeleteCustom(int custom, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_CustomId(Var_LanguageListen::LL_Custom_Id.value(custom))
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_DelCustomSetting4Tx"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("customid"), int_CustomId)
                     .toString();
    send();
}
