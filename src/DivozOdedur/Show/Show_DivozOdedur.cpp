/*
 * Stores the way back before the overview exists, then queues its own deletion; the overview hangs
 * on the parent and outlives it.
 */
#include "DivozOdedur/Show/Show_DivozOdedur.h"

#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Var_DivozOdedur.h"

#include <utility>

Show_DivozOdedur::Show_DivozOdedur(RemoveFunction removePrevious, NextFaceCallback exitFace, QObject *parent)
    : QObject(parent)
{
    Var_DivozOdedur::fun_Exit_Face = std::move(exitFace);
    new Show_WK_Detail(std::move(removePrevious), parent);
    deleteLater();
}
