#include "Mine/Show/Show_M_Statistics_StudyTime.h"

#include <utility>

Show_M_Statistics_StudyTime::Show_M_Statistics_StudyTime(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
