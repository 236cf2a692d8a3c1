#include "DivozOdedur/Show/Show_WK_PictureHandle.h"

#include <utility>

Show_WK_PictureHandle::Show_WK_PictureHandle(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    deleteLater();
}

void Show_WK_PictureHandle::FunShowPicture(const QImage &, const QImage &)
{
}
