#include "Mine/Show/Show_M_Statistics_Count.h"

#include <utility>

Show_M_Statistics_Count::Show_M_Statistics_Count(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
