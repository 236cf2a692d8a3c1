/*
 * Loads the signed-in user's conversations in the class on show into parallel lists in Var_Class.
 * The base class receives the shared load flag, and the constructor starts the load once the
 * request text is ready. The opening number kept at construction lets stale turn down a reply
 * meant for an earlier room.
 */
#include "Class/Net/Net_C_Get_MessageLister.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

Net_C_Get_MessageLister::Net_C_Get_MessageLister(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_C_Get_MessageLister_Success, std::move(success), std::move(failure), context)
    , int_Opening(Var_Class::C_NowShow_Opening)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_ClassMsgList"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .toString();
    load();
}

bool Net_C_Get_MessageLister::stale() const
{
    // The base class's own test still counts; the opening check only adds to it.
    return CachedApiRequest::stale() || int_Opening != Var_Class::C_NowShow_Opening;
}

void Net_C_Get_MessageLister::readReply()
{
    using V = Var_Class;
    const QList<QDomElement> entries = elements(xml_Return.root(), QStringLiteral("membermsg"));
    // This count marks how many places belong to the reply, as the lists are not shortened here.
    V::C_MessageLister_Num = int(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const QDomElement &entry = entries.at(i);
        // "yyyy-MM-dd hh:mm..." cut by position; a short stamp gives short
        // or empty parts, never a read past its end.
        const QString stamp = text(entry, QStringLiteral("dt"));
        storeAt(V::C_MessageLister_MemberId, i, number(entry, QStringLiteral("uid")));
        storeAt(V::C_MessageLister_MemberName, i, text(entry, QStringLiteral("nickname")));
        storeAt(V::C_MessageLister_LastMessage, i, text(entry, QStringLiteral("msg")));
        storeAt(V::C_MessageLister_Read, i, number(entry, QStringLiteral("read")));
        storeAt(V::C_MessageLister_Date, i, stamp.left(10));
        // Position 10 is the separator, so "2015-03-09 14:20:31" gives "14:20"; a stamp with only
        // the date gives an empty time.
        storeAt(V::C_MessageLister_Time, i, stamp.mid(11, 5));
    }
}
