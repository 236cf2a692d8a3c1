/*
 * Loads the counties of one city into the parallel lists of Var_Class. The constructor sends the
 * request, and readReply passes the reply's root to the static FunAssData, which replaces the old
 * lists.
 */
#include "Class/Net/Net_C_Get_County.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_Get_County::Net_C_Get_County(int cityId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetArea")).add(QStringLiteral("city"), cityId).toString();
    send();
}

void Net_C_Get_County::readReply()
{
    FunAssData(xml_Return.root());
}

void Net_C_Get_County::FunAssData(const QDomElement &root)
{
    using V = Var_Class;
    const QList<QDomElement> entries = ReplyEnvelope::childrenOf(root, QStringLiteral("area"));
    V::C_County_Id.clear();
    V::C_County_Name.clear();
    for (qsizetype i = 0; i < entries.size() && i < MaxEntries; ++i) {
        V::C_County_Id.append(ReplyEnvelope::numberOf(entries.at(i), QStringLiteral("areaID")));
        V::C_County_Name.append(ReplyEnvelope::textOf(entries.at(i), QStringLiteral("area")));
    }
    // Taken from the filled list, so the count matches what was stored even when MaxEntries cuts
    // the reply short.
    V::C_County_Num = int(V::C_County_Id.size());
}
