#include "DivozOdedur/Show/Show_DivozOdedur.h"

Show_DivozOdedur::Show_DivozOdedur(RemoveFunction, NextFaceCallback, QObject *parent)
    : QObject(parent)
{
}
