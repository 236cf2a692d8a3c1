#include "Class/Show/Show_C_Information.h"

#include <utility>

Show_C_Information::Show_C_Information(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
