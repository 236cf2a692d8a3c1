#include "Mine/Show/Show_M_ChangeUserName.h"

#include <utility>

Show_M_ChangeUserName::Show_M_ChangeUserName(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
