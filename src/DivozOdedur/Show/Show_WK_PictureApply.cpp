#include "DivozOdedur/Show/Show_WK_PictureApply.h"

#include <utility>

Show_WK_PictureApply::Show_WK_PictureApply(const QImage &, RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}
