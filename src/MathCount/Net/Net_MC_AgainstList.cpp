/*
 * Asks for opponents for the drill type on show and turns the reply into parallel lists. The
 * constructor reads the current selection once and sends; readReply passes the reply to
 * FunReadList, which is static and so can also be fed a reply without a request. One index names
 * the same opponent in all seven lists.
 */
#include "MathCount/Net/Net_MC_AgainstList.h"

#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>

Net_MC_AgainstList::Net_MC_AgainstList(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    using V = Var_MathCount;
    const int mold = V::MC_NowShow_Mold;
    const int practice = V::MC_NowShow_Practice;
    // value() yields 0 for a mold or practice outside the lists, so a stale selection is sent as
    // id 0 instead of reading out of bounds.
    const int drillId = V::MC_Mold_Practice_Id.value(mold).value(practice);
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetOpp"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), V::MC_Book_Id)
                     .add(QStringLiteral("sys"), V::MC_Book_Sys)
                     .add(QStringLiteral("firstletterid"), drillId)
                     .add(QStringLiteral("customid"), QString())
                     .toString();
    send();
}

void Net_MC_AgainstList::readReply()
{
    FunReadList(xml_Return);
}

void Net_MC_AgainstList::FunReadList(const ReplyEnvelope &reply)
{
    using V = Var_MathCount;
    // Gathered locally and assigned together at the end, which replaces the former opponents and
    // does not append to them.
    QList<int> ids;
    QList<int> sexes;
    QStringList names;
    QList<int> rights;
    QList<int> wrongs;
    QList<int> times;
    QStringList rates;
    for (const QDomElement &item : reply.items()) {
        const int done = std::max(0, ReplyEnvelope::numberOf(item, QStringLiteral("docnt")));
        // Held within 0 to done so that the right count cannot go negative: 20 done with 25 wrong
        // is stored as 20 wrong and 0 right.
        const int wrong = std::clamp(ReplyEnvelope::numberOf(item, QStringLiteral("wrongcnt")), 0, done);
        ids.append(ReplyEnvelope::numberOf(item, QStringLiteral("uid")));
        sexes.append(ReplyEnvelope::numberOf(item, QStringLiteral("sex")));
        names.append(ReplyEnvelope::textOf(item, QStringLiteral("nickname")));
        rights.append(done - wrong);
        wrongs.append(wrong);
        times.append(std::max(0, ReplyEnvelope::numberOf(item, QStringLiteral("usedtime"))));
        rates.append(ReplyEnvelope::textOf(item, QStringLiteral("rate")));
    }
    V::MC_AgainstList_Num = int(ids.size());
    V::MC_AgainstList_UserId = ids;
    V::MC_AgainstList_UserSex = sexes;
    V::MC_AgainstList_UserNickName = names;
    V::MC_AgainstList_RightNum = rights;
    V::MC_AgainstList_WrongNum = wrongs;
    V::MC_AgainstList_UseTime = times;
    V::MC_AgainstList_Winning = rates;
}
