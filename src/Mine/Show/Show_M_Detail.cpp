#include "Mine/Show/Show_M_Detail.h"

#include <utility>

Show_M_Detail::Show_M_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
