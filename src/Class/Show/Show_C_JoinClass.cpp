#include "Class/Show/Show_C_JoinClass.h"

#include <utility>

Show_C_JoinClass::Show_C_JoinClass(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
