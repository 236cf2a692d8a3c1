/*
 * Loads the classes of one school into four parallel lists in Var_Class. The constructor sends the
 * request, and readReply passes the reply's root to the static FunAssData, which needs no request
 * object and can fill the lists from any such element.
 */
#include "Class/Net/Net_C_Get_Class.h"

#include "Class/Var_Class.h"
#include "Public/Net/RequestEnvelope.h"

Net_C_Get_Class::Net_C_Get_Class(int schoolId, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetClass")).add(QStringLiteral("schoolid"), schoolId).toString();
    send();
}

void Net_C_Get_Class::readReply()
{
    FunAssData(xml_Return.root());
}

void Net_C_Get_Class::FunAssData(const QDomElement &root)
{
    using V = Var_Class;
    const QList<QDomElement> entries = ReplyEnvelope::childrenOf(root, QStringLiteral("cls"));
    // All four lists are emptied together; one left out would shift its entries against the
    // others.
    V::C_Class_Id.clear();
    V::C_Class_Name.clear();
    V::C_Class_CreateDate.clear();
    V::C_Class_InvitationCode.clear();
    for (qsizetype i = 0; i < entries.size() && i < MaxEntries; ++i) {
        V::C_Class_Id.append(ReplyEnvelope::numberOf(entries.at(i), QStringLiteral("id")));
        V::C_Class_Name.append(ReplyEnvelope::textOf(entries.at(i), QStringLiteral("clsname")));
        V::C_Class_CreateDate.append(ReplyEnvelope::numberOf(entries.at(i), QStringLiteral("createdt")));
        V::C_Class_InvitationCode.append(ReplyEnvelope::textOf(entries.at(i), QStringLiteral("code")));
    }
    // Counted from the stored list, not the reply: 2500 entries give 2000 here.
    V::C_Class_Num = int(V::C_Class_Id.size());
}
