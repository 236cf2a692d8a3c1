/*
 * Asks for one page of the notices of the class on show and files replies into the parallel
 * C_Placard lists of Var_Class. The constructor notes the page and the room opening, then builds
 * and sends the request. Storing is a separate step that checks both notes against the shared
 * state, so a reply that no longer fits changes nothing. Each stored page moves C_Placard_GetPage
 * on by one, which decides the page accepted next.
 */
#include "Class/Net/Net_C_Get_Placard.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_Get_Placard::Net_C_Get_Placard(int page, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Page(page)
    , int_Opening(Var_Class::C_NowShow_Opening)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetClassTips"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .add(QStringLiteral("page"), page)
                     .toString();
    send();
}

bool Net_C_Get_Placard::FunStorePage(int page, int opening, const ReplyEnvelope &reply)
{
    using V = Var_Class;
    if (opening != V::C_NowShow_Opening || page != V::C_Placard_GetPage)
        return false;
    if (V::C_Placard_GetPage == 0) {
        V::C_Placard_MessageNum = 0;
        V::C_Placard_MessageId.clear();
        V::C_Placard_MessageDetail.clear();
        V::C_Placard_MessageDate.clear();
    }
    // Appending after the count: entries beyond it are stale leftovers.
    const int kept = V::C_Placard_MessageNum;
    // resize() also pads a list that is shorter than the count, so the three lists start level and
    // one index means the same notice in each.
    V::C_Placard_MessageId.resize(kept);
    V::C_Placard_MessageDetail.resize(kept);
    V::C_Placard_MessageDate.resize(kept);
    const QList<QDomElement> items = reply.items();
    for (qsizetype i = 0; i < items.size() && i < MaxPageItems; ++i) {
        const QDomElement &item = items.at(i);
        V::C_Placard_MessageId.append(ReplyEnvelope::numberOf(item, QStringLiteral("id")));
        V::C_Placard_MessageDetail.append(ReplyEnvelope::textOf(item, QStringLiteral("message")));
        V::C_Placard_MessageDate.append(ReplyEnvelope::textOf(item, QStringLiteral("dt")).left(10));
        ++V::C_Placard_MessageNum;
    }
    V::C_Placard_GetFinish = reply.number(QStringLiteral("next")) == 1 ? 1 : 0;
    // After page 0 this is 1, so a second reply for page 0 fails the test at the top and its
    // notices are not added twice.
    ++V::C_Placard_GetPage;
    return true;
}
