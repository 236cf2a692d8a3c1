#include "Mine/Face/Face_M_Statistics_StudyTime.h"

Face_M_Statistics_StudyTime::Face_M_Statistics_StudyTime(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_M_Statistics_StudyTime::FunShow()
{
}

void Face_M_Statistics_StudyTime::FunRemove()
{
    takeDownScreen();
}
