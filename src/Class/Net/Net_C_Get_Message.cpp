/*
 * Requests one page of the conversation with a member and stores nothing in the shared model.
 * Page, member and room opening stay in constant fields, so whoever reads the reply can tell what
 * it answers.
 */
#include "Class/Net/Net_C_Get_Message.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_Get_Message::Net_C_Get_Message(int page, int memberId, Callback success, Callback failure,
                                     QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Page(page)
    , int_MemberId(memberId)
    , int_Opening(Var_Class::C_NowShow_Opening)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_ClassMsgPage"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("memberuid"), memberId)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .add(QStringLiteral("page"), page)
                     .toString();
    send();
}

bool Net_C_Get_Message::stale() const
{
    // A page asked for under opening 4 is stale once the counter reads 5, even if the same class
    // was opened again.
    return int_Opening != Var_Class::C_NowShow_Opening;
}
