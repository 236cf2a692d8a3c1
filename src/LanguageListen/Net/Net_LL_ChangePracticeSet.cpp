/*
 * Both switches travel in every request, even if one changed, so both globals must hold their
 * final values before construction; no book id is sent.
 */
#include "LanguageListen/Net/Net_LL_ChangePracticeSet.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

Net_LL_ChangePracticeSet::Net_LL_ChangePracticeSet() : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_SetTxVoice"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("spinyin"), Var_LanguageListen::LL_HasShow_Pinyin)
                     .add(QStringLiteral("svoice"), Var_LanguageListen::LL_HasPlay_Sound)
                     .toString();
    send();
}
