#include "DivozOdedur/Show/Show_WK_PatRegister.h"

#include <utility>

Show_WK_PatRegister::Show_WK_PatRegister(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
