/*
 * Sends the deletion of the open custom list from the constructor; the reply then takes that list
 * out of the open copies, searching by the customid kept since construction.
 */
#include "HomePage/Net/Net_HP_DeleteCustom.h"

#include "HomePage/Var_HomePage.h"
#include "Public/Net/RequestEnvelope.h"

#include <algorithm>

Net_HP_DeleteCustom::Net_HP_DeleteCustom(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , int_Custom_Id(Var_HomePage::Exercise_AddList_Id.value(Var_HomePage::Exercise_AddList_NowDo))
    , int_Exercise_Id(Var_HomePage::Exercise_Id)
    , int_Exercise_Sys(Var_HomePage::Exercise_Sys)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_DelCustomSetting"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("customid"), int_Custom_Id)
                     .toString();
    send();
}

void Net_HP_DeleteCustom::readReply()
{
    using V = Var_HomePage;
    // Another exercise's lists are not this list's.
    if (V::Exercise_Id != int_Exercise_Id || V::Exercise_Sys != int_Exercise_Sys)
        return;
    // The search covers the shorter of the counter and the array: with a counter of 2 and ids 7,
    // 9, 4, looking for 4 gives -1 and nothing is removed. A length of -1 would make mid() return
    // the whole list, hence the clamp to 0.
    const int count = std::min(V::Exercise_AddList_Num, int(V::Exercise_AddList_Id.size()));
    const int k = int(V::Exercise_AddList_Id.mid(0, std::max(count, 0)).indexOf(int_Custom_Id));
    if (k >= 0)
        V::FunRemoveCustomList(k);
}
