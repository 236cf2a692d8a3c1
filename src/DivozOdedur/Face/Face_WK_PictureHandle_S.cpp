#include "DivozOdedur/Face/Face_WK_PictureHandle_S.h"

Face_WK_PictureHandle_S::Face_WK_PictureHandle_S(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PictureHandle_S::FunShow()
{
}

void Face_WK_PictureHandle_S::FunShowOriginalPicture(const QImage &, const QImage &)
{
}

void Face_WK_PictureHandle_S::FunRemove()
{
}
