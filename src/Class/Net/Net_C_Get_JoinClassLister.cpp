/*
 * Loads the join requests of the class on show into parallel lists in Var_Class, at most once per
 * room opening. The opening number taken at construction guards both ends: flagOf uses it to reach
 * the shared load flag, and stale uses it to tell whether the reply still belongs to the room on
 * show.
 */
#include "Class/Net/Net_C_Get_JoinClassLister.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

namespace {
// The flag while the room the load was built for is on show; none after, so
// a load of a room left neither waits on nor settles the next room's flag.
LoadStateGate::FlagRef flagOf(int opening)
{
    // The comparison runs at each call, not once: a load built under opening 4 gets the flag while
    // 4 is current and a null pointer as soon as it is 5.
    return [opening]() -> int * {
        return opening == Var_Class::C_NowShow_Opening ? &Var_Net::Net_C_Get_JoinClassLister_Success : nullptr;
    };
}
} // namespace

Net_C_Get_JoinClassLister::Net_C_Get_JoinClassLister(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(flagOf(Var_Class::C_NowShow_Opening), std::move(success), std::move(failure), context)
    , m_opening(Var_Class::C_NowShow_Opening)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetInvitation"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("clsid"), Var_Class::C_NowShow_Id)
                     .toString();
    load();
}

bool Net_C_Get_JoinClassLister::stale() const
{
    return CachedApiRequest::stale() || m_opening != Var_Class::C_NowShow_Opening;
}

void Net_C_Get_JoinClassLister::readReply()
{
    using V = Var_Class;
    const QList<QDomElement> requests = elements(xml_Return.root(), QStringLiteral("invitation"));
    // Readers must go by this count: the entries are written by index and nothing here shortens
    // the lists.
    V::C_JoinClassLister_Num = int(requests.size());
    for (int i = 0; i < requests.size(); ++i) {
        const QDomElement &request = requests.at(i);
        storeAt(V::C_JoinClassLister_Id, i, number(request, QStringLiteral("inviid")));
        // "2015-03-09 14:20" is kept as "2015-03-09"; a shorter text is kept whole.
        storeAt(V::C_JoinClassLister_Date, i, text(request, QStringLiteral("invidt")).left(DateLength));
        storeAt(V::C_JoinClassLister_MemberId, i, number(request, QStringLiteral("inviuid")));
        storeAt(V::C_JoinClassLister_MemberSex, i, number(request, QStringLiteral("invisex")));
        storeAt(V::C_JoinClassLister_MemberName, i, text(request, QStringLiteral("invinick")));
        storeAt(V::C_JoinClassLister_Message, i, text(request, QStringLiteral("invimsg")));
    }
}
