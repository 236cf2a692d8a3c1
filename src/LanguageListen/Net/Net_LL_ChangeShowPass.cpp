/*
 * Takes LL_HasShow_Pass during construction and sends it immediately, so the flag has to be
 * changed before the object is created.
 */
#include "LanguageListen/Net/Net_LL_ChangeShowPass.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

Net_LL_ChangeShowPass::Net_LL_ChangeShowPass() : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UpdShowpass"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("getpass"), Var_LanguageListen::LL_HasShow_Pass)
                     .toString();
    send();
}
