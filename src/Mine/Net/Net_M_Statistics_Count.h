#pragma once

#include "Public/Net/CachedApiRequest.h"

#include <QString>

// user.ST_GetKs: the mental arithmetic series, one record a day, into Var_Mine's
// S_Count_Record_ arrays under Var_Net::Net_M_StatisticsCount_Success (0 send, 1
// wait frame by frame, 2 succeed before the constructor returns).
class Net_M_Statistics_Count : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_M_Statistics_Count(Callback success, Callback failure, QObject *context = nullptr);

    QString str_User_Session;

private:
    void readReply() override;
};
