#include "Mine/Show/Show_M_Statistics_Exercise.h"

#include <utility>

Show_M_Statistics_Exercise::Show_M_Statistics_Exercise(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
