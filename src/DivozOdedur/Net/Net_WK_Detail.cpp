#include "DivozOdedur/Net/Net_WK_Detail.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

Net_WK_Detail::Net_WK_Detail(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_WK_Detail_Success, std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetFirstPage"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    load();
}

void Net_WK_Detail::readReply()
{
    using V = Var_DivozOdedur;
    V::FunClearExercises();
    const QList<QDomElement> items = xml_Return.items();
    for (const QDomElement &item : items) {
        const int type = number(item, QStringLiteral("type"));
        const bool poem = type == 2;
        V::WK_Exercise_Id.append(number(item, QStringLiteral("id")));
        V::WK_Exercise_Name.append(text(item, QStringLiteral("name")));
        V::WK_Exercise_Type.append(type);
        V::WK_Exercise_Sys.append(number(item, QStringLiteral("sys")));
        V::WK_Exercise_PassNum.append(number(item, QStringLiteral("passcnt")));
        V::WK_Exercise_TotalNum.append(number(item, QStringLiteral("totalcnt")));
        V::WK_Exercise_ShiCi_DoType.append(poem ? number(item, QStringLiteral("dotype")) : -1);
        V::WK_Exercise_ShiCi_Id.append(poem ? number(item, QStringLiteral("firstletterid")) : -1);
    }
    V::WK_Exercise_Num = int(items.size());
}
