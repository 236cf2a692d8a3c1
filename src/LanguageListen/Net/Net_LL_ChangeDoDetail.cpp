/*
 * Tells the server which mode the current book is practised in and overwrites the stored counters
 * with those of the reply. The book id is copied at construction and compared again when the reply
 * arrives, since the user may have switched books in between. Units, lessons and custom lists
 * carry no id here, so the reply's order has to match the model's.
 */
#include "LanguageListen/Net/Net_LL_ChangeDoDetail.h"

#include "LanguageListen/Var_LanguageListen.h"
#include "Public/Net/RequestEnvelope.h"

Net_LL_ChangeDoDetail::Net_LL_ChangeDoDetail(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_BookId(Var_LanguageListen::LL_BookId)
    , int_StudyDetail(Var_LanguageListen::LL_StudyDetail)
{
    // Built from the copied members, so the book readReply checks is exactly the one named to the
    // server.
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_SetTxLxnr"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), int_BookId)
                     .add(QStringLiteral("lxnr"), int_StudyDetail)
                     .toString();
    send();
}

void Net_LL_ChangeDoDetail::readReply()
{
    using V = Var_LanguageListen;
    // Counters of another book would land on the wrong lists.
    if (V::LL_BookId != int_BookId)
        return;
    V::LL_Wrong_PassNum = xml_Return.number(QStringLiteral("passcnt"));
    V::LL_Wrong_TotalNum = xml_Return.number(QStringLiteral("totalcnt"));

    // By place; what the reply does not list, or the model does not hold,
    // keeps its counters.
    const QList<QDomElement> units = ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("dy"));
    // Bounded by both sides: three dy elements against an LL_Unit_Num of 5 write units 0 to 2 and
    // leave 3 and 4 alone.
    for (int u = 0; u < units.size() && u < V::LL_Unit_Num; ++u) {
        const QDomElement &unit = units.at(u);
        V::LL_Unit_PassNum[u] = ReplyEnvelope::numberOf(unit, QStringLiteral("dypasscnt"));
        V::LL_Unit_TotalNum[u] = ReplyEnvelope::numberOf(unit, QStringLiteral("dytotalcnt"));
        const QList<QDomElement> lessons = ReplyEnvelope::childrenOf(unit, QStringLiteral("firstletter"));
        for (int c = 0; c < lessons.size() && V::hasCourse(u, c); ++c) {
            V::LL_Unit_CoursePassNum[u][c] = ReplyEnvelope::numberOf(lessons.at(c), QStringLiteral("passcnt"));
            V::LL_Unit_CourseTotalNum[u][c] = ReplyEnvelope::numberOf(lessons.at(c), QStringLiteral("totalcnt"));
        }
    }
    const QList<QDomElement> customs = ReplyEnvelope::childrenOf(xml_Return.root(), QStringLiteral("custom"));
    for (int k = 0; k < customs.size() && k < V::LL_Custom_Num; ++k) {
        V::LL_Custom_PassNum[k] = ReplyEnvelope::numberOf(customs.at(k), QStringLiteral("passcnt"));
        // A custom list's total comes under cnt, whereas lessons and the wrong-word book use
        // totalcnt.
        V::LL_Custom_TotalNum[k] = ReplyEnvelope::numberOf(customs.at(k), QStringLiteral("cnt"));
    }
}
