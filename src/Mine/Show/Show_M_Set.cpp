#include "Mine/Show/Show_M_Set.h"

#include <utility>

Show_M_Set::Show_M_Set(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
