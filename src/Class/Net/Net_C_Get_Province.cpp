/*
 * Fetches the provinces and replaces the parallel id and name lists in Var_Class with them. The
 * constructor gives the base class the shared load state and the request text; readReply() hands
 * the reply's root to FunAssData(), which needs no request object and can be called with any root
 * element.
 */
#include "Class/Net/Net_C_Get_Province.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

Net_C_Get_Province::Net_C_Get_Province(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_C_Province_Success, std::move(success), std::move(failure), context)
{
    // The text must be set before load(), which may send it at once.
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetProvince")).add(QStringLiteral("success"), 1).toString();
    load();
}

void Net_C_Get_Province::readReply()
{
    FunAssData(xml_Return.root());
}

void Net_C_Get_Province::FunAssData(const QDomElement &root)
{
    using V = Var_Class;
    const QList<QDomElement> entries = elements(root, QStringLiteral("prov"));
    V::C_Province_Id.clear();
    V::C_Province_Name.clear();
    for (qsizetype i = 0; i < entries.size() && i < MaxEntries; ++i) {
        V::C_Province_Id.append(number(entries.at(i), QStringLiteral("provinceID")));
        V::C_Province_Name.append(text(entries.at(i), QStringLiteral("province")));
    }
    // Counted from the filled list, so it respects the limit: 120 entries give 100, none give 0.
    V::C_Province_Num = int(V::C_Province_Id.size());
}
