#pragma once

#include "Mine/StatisticsRecordSet.h"
#include "Public/Face/SymbolScreen.h"

// One statistics series a month at a time ("m_Statistics"): the study days,
// the month table, the done-count and correct-rate charts, stepping over
// empty months and the year calendar. Today is the server's date
// (Var_Mine::M_TodayDate). Raises "FunExit" to leave.
// Placeholder until the view lands: it shows nothing.
class Face_M_Statistics : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_M_Statistics(DisplayObject *parent = nullptr);

    // Call once the view is in the host layer; the set is copied.
    void FunShow(const StatisticsRecordSet &records);
    void FunRemove();
};
