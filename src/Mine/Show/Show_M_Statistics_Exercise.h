#pragma once

#include "Mine/Show/StatisticsController.h"

// One subscribed exercise's statistics' controller (the tile M_Exercise_Now):
// loads its series under the overlay and shows it in the statistics view with
// the exercise's icon and name, the dashboard removed.
class Show_M_Statistics_Exercise : public StatisticsController
{
    Q_OBJECT
public:
    explicit Show_M_Statistics_Exercise(RemoveFunction removePrevious, QObject *parent = nullptr);

    // The series' icon frame for an exercise type.
    static int FunIconFrame(int type) { return type + 2; }

private:
    void FunGetData();
    void FunShowExercise();

    int m_id = 0;
    int m_sys = 0;
};
