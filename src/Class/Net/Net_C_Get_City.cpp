/*
 * Loads the cities of one province into the parallel lists of Var_Class. The constructor sends the
 * request, and readReply passes the reply's root to the static FunAssData, which replaces the old
 * lists.
 */
#include "Class/Net/Net_C_Get_City.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_Get_City::Net_C_Get_City(int provinceId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetCity")).add(QStringLiteral("province"), provinceId).toString();
    send();
}

void Net_C_Get_City::readReply()
{
    FunAssData(xml_Return.root());
}

void Net_C_Get_City::FunAssData(const QDomElement &root)
{
    using V = Var_Class;
    const QList<QDomElement> entries = ReplyEnvelope::childrenOf(root, QStringLiteral("city"));
    V::C_City_Id.clear();
    V::C_City_Name.clear();
    // Id and name are appended in the same pass, so one index means the same city in both lists.
    for (qsizetype i = 0; i < entries.size() && i < MaxEntries; ++i) {
        V::C_City_Id.append(ReplyEnvelope::numberOf(entries.at(i), QStringLiteral("cityID")));
        V::C_City_Name.append(ReplyEnvelope::textOf(entries.at(i), QStringLiteral("city")));
    }
    V::C_City_Num = int(V::C_City_Id.size());
}
