/*
 * Opens a redo screen in the wanted orientation and decides what follows it. FunExit and FunTurn
 * both build the next controller with this one's guarded remove function, and they share m_left,
 * so the first of them to run decides.
 */
#include "DivozOdedur/Show/RedoController.h"

#include "DivozOdedur/Net/Net_WK_Change_HandPatScreenType.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Show/Show_WK_PatExam_H.h"
#include "DivozOdedur/Show/Show_WK_PatExam_S.h"
#include "DivozOdedur/Var_DivozOdedur.h"

#include <utility>

RedoController::RedoController(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
    , obj_Face_Data(progress)
{
}

void RedoController::FunBuild(int screenType, const RedoProgress &progress, RemoveFunction removePrevious,
                              QObject *parent)
{
    if (screenType == 1)
        new Show_WK_PatExam_H(progress, std::move(removePrevious), parent);
    else
        new Show_WK_PatExam_S(progress, std::move(removePrevious), parent);
}

void RedoController::FunExit(int hasOver)
{
    // Without this a repeated exit would raise Key_NowShow twice and skip an entry.
    if (std::exchange(m_left, true))
        return;
    using V = Var_DivozOdedur;
    if (V::Key_HasStart == 1 && hasOver == 1) {
        ++V::Key_NowShow;
        new Show_WK_KeyToExercise(FunGuardedRemove(), parent());
    } else {
        new Show_WK_Detail(FunGuardedRemove(), parent());
    }
}

void RedoController::FunTurn(int screenType, const RedoProgress &progress)
{
    if (std::exchange(m_left, true))
        return;
    // Stored before the build; RedoStart reads the same value, so a later redo opens in this
    // orientation.
    Var_DivozOdedur::WK_HandlePat_ScreenType = screenType;
    FunBuild(screenType, progress, FunGuardedRemove(), parent());
    // Sent without callbacks: the turned screen does not wait for the answer.
    new Net_WK_Change_HandPatScreenType;
}
