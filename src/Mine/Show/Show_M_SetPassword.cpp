#include "Mine/Show/Show_M_SetPassword.h"

#include <utility>

Show_M_SetPassword::Show_M_SetPassword(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
