/*
 * Writes the session and the switch's current value into str_UpData, then sends; the empty
 * callbacks and null context mean no caller learns the outcome.
 */
#include "DivozOdedur/Net/Net_WK_ChangeDoPassExam.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"

Net_WK_ChangeDoPassExam::Net_WK_ChangeDoPassExam() : ApiRequest({}, {}, nullptr)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_UpdGetpass"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("getpass"), Var_DivozOdedur::WK_DoPassExam)
                     .toString();
    send();
}
