/*
 * Requests the signed-in user's mental arithmetic records and files the reply into the
 * S_Count_Record_ arrays of Var_Mine, with StatisticsItems doing both the parsing and the storing.
 */
#include "Mine/Net/Net_M_Statistics_Count.h"

#include "Mine/Net/StatisticsItems.h"
#include "Mine/Var_Mine.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <utility>

Net_M_Statistics_Count::Net_M_Statistics_Count(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_M_StatisticsCount_Success, std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.ST_GetKs")).add(QStringLiteral("uid"), str_User_Session).toString();
    // Comes last: str_UpData must be filled by now, and with the flag at 2 the success callback
    // runs before the constructor returns.
    load();
}

void Net_M_Statistics_Count::readReply()
{
    using V = Var_Mine;
    StatisticsItems::FunStore(StatisticsItems::FunRead(xml_Return), V::S_Count_Record_Num, V::S_Count_Record_Date,
                              V::S_Count_Record_DoNum, V::S_Count_Record_WrongNun, V::S_Count_Record_UseTime,
                              V::S_Count_Record_DoTimes, V::S_Count_Record_CorrectRate);
}
