#include "DivozOdedur/Show/Show_WK_Print.h"

#include <utility>

Show_WK_Print::Show_WK_Print(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
