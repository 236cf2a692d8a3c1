#include "Mine/Show/Show_M_Statistics_Listen.h"

#include <utility>

Show_M_Statistics_Listen::Show_M_Statistics_Listen(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
