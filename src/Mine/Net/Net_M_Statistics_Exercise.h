#pragma once

#include "Public/Net/CachedApiRequest.h"

#include <QString>

// user.ST_GetModel: the daily records of subscribed exercise `index`, as a
// new record set in its entry of M_Exercise_StatisticsData, under its entry
// of M_Exercise_StatisticsLoader (0 send, 1 wait frame by frame, 2 succeed
// before the constructor returns). The exercise is held by its id and sys,
// not by its position: the hub's list can shift or lose it while the request
// is out, so the entry is looked up again at each use. A reply whose exercise
// has gone (or a load asked for a position holding none) fails, filing
// nothing under another exercise.
class Net_M_Statistics_Exercise : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_M_Statistics_Exercise(int index, Callback success, Callback failure, QObject *context = nullptr);

    // The position of the subscribed exercise with this identity now; -1 when
    // there is none.
    static int FunFindExercise(int id, int sys);

    QString str_User_Session;
    int int_Exercise_Now = 0;
    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;

private:
    void readReply() override;

    bool m_known = false;
};
