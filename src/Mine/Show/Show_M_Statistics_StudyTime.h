#pragma once

#include "Mine/Show/StatisticsController.h"

// Study-time statistics' controller: loads the series under the overlay and
// shows the study-time view, which reads it from Var_Mine, the dashboard
// removed.
class Show_M_Statistics_StudyTime : public StatisticsController
{
    Q_OBJECT
public:
    explicit Show_M_Statistics_StudyTime(RemoveFunction removePrevious, QObject *parent = nullptr);

private:
    void FunGetData();
    void FunShowStudyTime();
};
