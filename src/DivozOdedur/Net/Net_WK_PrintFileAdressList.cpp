#include "DivozOdedur/Net/Net_WK_PrintFileAdressList.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <utility>

Net_WK_PrintFileAdressList::Net_WK_PrintFileAdressList(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_WK_PrintFileAdressList_Success, std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_GetPrintDoc"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .toString();
    load();
}

void Net_WK_PrintFileAdressList::readReply()
{
    using V = Var_DivozOdedur;
    V::PrintFile_Id.clear();
    V::PrintFile_Date.clear();
    V::PrintFile_Subject.clear();
    V::PrintFile_Address.clear();
    for (const QDomElement &item : xml_Return.items()) {
        if (V::PrintFile_Id.size() >= MaxItems)
            break;
        const QString uri = text(item, QStringLiteral("uri"));
        V::PrintFile_Id.append(number(item, QStringLiteral("id")));
        V::PrintFile_Date.append(text(item, QStringLiteral("dt")).left(MaxDateChars));
        V::PrintFile_Subject.append(number(item, QStringLiteral("course")));
        V::PrintFile_Address.append(uri.size() > MaxAddressChars ? QString() : uri);
    }
    V::PrintFile_Num = int(V::PrintFile_Id.size());
}
