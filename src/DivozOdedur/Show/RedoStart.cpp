/*
 * Connects a loaded batch to the redo controllers.
 */
#include "DivozOdedur/Show/RedoStart.h"

#include "DivozOdedur/RedoProgress.h"
#include "DivozOdedur/Show/RedoController.h"

#include <utility>

void RedoStart::FunStart(const KeyExamData &batch, RemoveFunction removePrevious, QObject *parent)
{
    using V = Var_DivozOdedur;
    // The batch goes in first, so the orientation and question count below are read after it.
    V::FunSetPatExam(batch);
    RedoController::FunBuild(V::WK_HandlePat_ScreenType, RedoProgress::fresh(V::Pat_Exam_Num),
                             std::move(removePrevious), parent);
}
