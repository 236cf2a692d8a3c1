#include "DivozOdedur/Face/Face_WK_PictureApply_S.h"

Face_WK_PictureApply_S::Face_WK_PictureApply_S(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PictureApply_S::FunShow(const QImage &)
{
}

void Face_WK_PictureApply_S::FunRemove()
{
}
