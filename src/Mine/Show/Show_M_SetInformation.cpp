#include "Mine/Show/Show_M_SetInformation.h"

#include <utility>

Show_M_SetInformation::Show_M_SetInformation(RemoveFunction removePrevious, int entryKind, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
    , int_Entry_Kind(entryKind)
{
    deleteLater();
}
