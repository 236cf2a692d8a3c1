#include "Mine/Show/Show_M_SetSystem.h"

#include <utility>

Show_M_SetSystem::Show_M_SetSystem(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
