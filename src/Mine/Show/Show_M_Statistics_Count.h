#pragma once

#include "Mine/Show/StatisticsController.h"

// Mental arithmetic statistics' controller: loads the series under the overlay and
// shows it in the statistics view, the dashboard removed.
class Show_M_Statistics_Count : public StatisticsController
{
    Q_OBJECT
public:
    explicit Show_M_Statistics_Count(RemoveFunction removePrevious, QObject *parent = nullptr);

private:
    void FunGetData();
    void FunShowSeries();
};
