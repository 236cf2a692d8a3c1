/*
 * Sends the text of a notice to the class on show, all from the constructor. The class id and
 * session are read as it runs, so opening another room afterwards does not redirect the notice.
 */
#include "Class/Net/Net_C_PutOut_Placard.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_PutOut_Placard::Net_C_PutOut_Placard(const QString &text, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_ClassSendMss"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .add(QStringLiteral("msg"), text)
                     .toString();
    send();
}
