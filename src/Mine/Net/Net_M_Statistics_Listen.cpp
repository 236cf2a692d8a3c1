/*
 * Asks for the signed-in user's dictation records and spreads the reply over the parallel
 * S_Listen_Record_ arrays of Var_Mine, through the same parser and storing routine as the mental
 * arithmetic series.
 */
#include "Mine/Net/Net_M_Statistics_Listen.h"

#include "Mine/Net/StatisticsItems.h"
#include "Mine/Var_Mine.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <utility>

Net_M_Statistics_Listen::Net_M_Statistics_Listen(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_M_StatisticsListen_Success, std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.ST_GetTx")).add(QStringLiteral("uid"), str_User_Session).toString();
    load();
}

void Net_M_Statistics_Listen::readReply()
{
    using V = Var_Mine;
    // The arrays go in FunStore's parameter order; four of them in a row are integer lists, so a
    // swap would compile and mix up the series.
    StatisticsItems::FunStore(StatisticsItems::FunRead(xml_Return), V::S_Listen_Record_Num, V::S_Listen_Record_Date,
                              V::S_Listen_Record_DoNum, V::S_Listen_Record_WrongNun, V::S_Listen_Record_UseTime,
                              V::S_Listen_Record_DoTimes, V::S_Listen_Record_CorrectRate);
}
