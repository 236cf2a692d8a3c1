#include "Class/Show/Show_C_Create.h"

#include <utility>

Show_C_Create::Show_C_Create(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
