#include "Class/Show/Show_C_Detail.h"

#include <utility>

Show_C_Detail::Show_C_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
