/*
 * Sends the current value of Var_Basic::Set_Exam_DoNum with the session on construction, passing
 * empty callbacks and no context object.
 */
#include "Mine/Net/Net_M_SetExamDoNum.h"

#include "Public/Net/RequestEnvelope.h"

Net_M_SetExamDoNum::Net_M_SetExamDoNum()
    : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_UpdCntpertime"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("cntpertime"), Var_Basic::Set_Exam_DoNum)
                     .toString();
    send();
}
