#pragma once

#include "Mine/Show/StatisticsController.h"

// Dictation statistics' controller: loads the series under the overlay and
// shows it in the statistics view, the dashboard removed.
class Show_M_Statistics_Listen : public StatisticsController
{
    Q_OBJECT
public:
    explicit Show_M_Statistics_Listen(RemoveFunction removePrevious, QObject *parent = nullptr);

private:
    void FunGetData();
    void FunShowSeries();
};
