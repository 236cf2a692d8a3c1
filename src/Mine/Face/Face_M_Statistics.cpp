#include "Mine/Face/Face_M_Statistics.h"

Face_M_Statistics::Face_M_Statistics(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_M_Statistics::FunShow(const StatisticsRecordSet &records)
{
    Q_UNUSED(records);
}

void Face_M_Statistics::FunRemove()
{
    takeDownScreen();
}
