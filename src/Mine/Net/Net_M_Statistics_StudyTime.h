#pragma once

#include "Public/Net/CachedApiRequest.h"

#include <QString>

// user.ST_GetUsedtime: the seconds studied per day into Var_Mine's
// S_StudyTime_Record_ arrays under Var_Net::Net_M_StatisticsStudyTime_Success
// (0 send, 1 wait frame by frame, 2 succeed before the constructor returns).
class Net_M_Statistics_StudyTime : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_M_Statistics_StudyTime(Callback success, Callback failure, QObject *context = nullptr);

    QString str_User_Session;

private:
    void readReply() override;
};
