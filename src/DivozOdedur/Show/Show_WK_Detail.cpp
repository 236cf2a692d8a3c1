#include "DivozOdedur/Show/Show_WK_Detail.h"

Show_WK_Detail::Show_WK_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}
