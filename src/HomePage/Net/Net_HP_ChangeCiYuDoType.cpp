/*
 * Copies the words drill's current answer mode into the object, then builds the request from that
 * copy and the session id and sends it, all within the constructor.
 */
#include "HomePage/Net/Net_HP_ChangeCiYuDoType.h"

#include "Language/Var_Language.h"
#include "Public/Net/RequestEnvelope.h"

Net_HP_ChangeCiYuDoType::Net_HP_ChangeCiYuDoType()
    : ApiRequest({}, {}, nullptr)
    , int_DoType(Var_Language::L_CiYu_DoType)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UpdCciyu"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("cciyu"), int_DoType)
                     .toString();
    send();
}
