/*
 * Stores the way out, then builds the drill list's controller under the given parent and not under
 * itself, so that it outlives this object.
 */
#include "MathCount/Show/Show_MathCount.h"

#include "MathCount/Show/Show_MC_Detail.h"
#include "MathCount/Var_MathCount.h"

#include <utility>

Show_MathCount::Show_MathCount(RemoveFunction removePrevious, NextFaceCallback exitFace, QObject *parent)
    : QObject(parent)
{
    Var_MathCount::fun_Exit_Face = std::move(exitFace);
    new Show_MC_Detail(std::move(removePrevious), parent);
    deleteLater();
}
