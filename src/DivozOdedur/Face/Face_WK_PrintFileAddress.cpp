#include "DivozOdedur/Face/Face_WK_PrintFileAddress.h"

Face_WK_PrintFileAddress::Face_WK_PrintFileAddress(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

void Face_WK_PrintFileAddress::FunShow(const QString &address)
{
    str_FileAddress = address;
}

void Face_WK_PrintFileAddress::FunRemove()
{
}
