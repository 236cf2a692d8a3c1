#include "DivozOdedur/Face/Face_WK_PrintFileAdressList.h"

Face_WK_PrintFileAdressList::Face_WK_PrintFileAdressList(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PrintFileAdressList::FunShow()
{
}

void Face_WK_PrintFileAdressList::FunRemove()
{
}
