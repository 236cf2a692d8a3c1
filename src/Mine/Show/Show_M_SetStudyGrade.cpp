#include "Mine/Show/Show_M_SetStudyGrade.h"

#include <utility>

Show_M_SetStudyGrade::Show_M_SetStudyGrade(RemoveFunction removePrevious, int entryKind, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
    , int_Entry_Kind(entryKind)
{
    deleteLater();
}
