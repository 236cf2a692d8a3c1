/*
 * Fetches the schools of one county and puts them in the parallel school lists of Var_Class. The
 * constructor sends at once, with no shared load state, since the answer depends on the county;
 * readReply() passes the reply's root to FunAssData().
 */
#include "Class/Net/Net_C_Get_School.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_Get_School::Net_C_Get_School(int countyId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetSchool")).add(QStringLiteral("area"), countyId).toString();
    send();
}

void Net_C_Get_School::readReply()
{
    FunAssData(xml_Return.root());
}

void Net_C_Get_School::FunAssData(const QDomElement &root)
{
    using V = Var_Class;
    const QList<QDomElement> entries = ReplyEnvelope::childrenOf(root, QStringLiteral("school"));
    // Emptied before filling, so the schools of a county asked for earlier do not stay, even when
    // the reply has no entries.
    V::C_School_Id.clear();
    V::C_School_Name.clear();
    for (qsizetype i = 0; i < entries.size() && i < MaxEntries; ++i) {
        V::C_School_Id.append(ReplyEnvelope::numberOf(entries.at(i), QStringLiteral("schoolID")));
        V::C_School_Name.append(ReplyEnvelope::textOf(entries.at(i), QStringLiteral("school")));
    }
    // The count follows the list, so entries past MaxEntries are not counted.
    V::C_School_Num = int(V::C_School_Id.size());
}
