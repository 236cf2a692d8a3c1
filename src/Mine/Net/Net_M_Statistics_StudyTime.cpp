/*
 * Fetches the time studied per day and keeps only two columns of each parsed record, the date and
 * the used time, in the S_StudyTime_Record_ arrays of Var_Mine.
 */
#include "Mine/Net/Net_M_Statistics_StudyTime.h"

#include "Mine/Net/StatisticsItems.h"
#include "Mine/Var_Mine.h"
#include "Public/Net/RequestEnvelope.h"
#include "Public/Var/Var_Net.h"

#include <utility>

Net_M_Statistics_StudyTime::Net_M_Statistics_StudyTime(Callback success, Callback failure, QObject *context)
    : CachedApiRequest(Var_Net::Net_M_StatisticsStudyTime_Success, std::move(success), std::move(failure), context)
    , str_User_Session(Var_Basic::User_Session)
{
    str_UpData =
        RequestEnvelope(QStringLiteral("user.ST_GetUsedtime")).add(QStringLiteral("uid"), str_User_Session).toString();
    load();
}

void Net_M_Statistics_StudyTime::readReply()
{
    using V = Var_Mine;
    const StatisticsRecordSet records = StatisticsItems::FunRead(xml_Return);
    for (int k = 0; k < records.recordnum; ++k) {
        storeAt(V::S_StudyTime_Record_Date, k, records.recorddate.at(k));
        storeAt(V::S_StudyTime_Record_UseTime, k, records.recordusetime.at(k));
    }
    // Taken over last, it bounds what is valid: a set without records makes it 0 and leaves both
    // arrays as they were.
    V::S_StudyTime_Record_Num = records.recordnum;
}
