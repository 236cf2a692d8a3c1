/*
 * Takes the homophone drill's mode once, in the initializer list, so the field and the request
 * sent by the constructor carry the same value.
 */
#include "HomePage/Net/Net_HP_ChangeTongYinDoType.h"

#include "Language/Var_Language.h"
#include "Public/Net/RequestEnvelope.h"

Net_HP_ChangeTongYinDoType::Net_HP_ChangeTongYinDoType()
    : ApiRequest({}, {}, nullptr)
    , int_DoType(Var_Language::L_TongYin_DoType)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UpdCtongyin"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("ctongyin"), int_DoType)
                     .toString();
    send();
}
