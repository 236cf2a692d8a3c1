#include "Mine/Show/Show_M_SetExamDoNum.h"

#include <utility>

Show_M_SetExamDoNum::Show_M_SetExamDoNum(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
