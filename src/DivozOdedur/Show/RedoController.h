#pragma once

#include "DivozOdedur/RedoProgress.h"
#include "Public/Show/ScreenController.h"

// What the portrait and the landscape redo controllers share: where the
// pupil goes when the redo screen is left, and turning to the other
// orientation at the same question.
class RedoController : public ScreenController
{
    Q_OBJECT
public:
    // Portrait for WK_HandlePat_ScreenType 0, landscape for 1 (and, so that a
    // stray value still shows the redo, portrait for any other).
    static void FunBuild(int screenType, const RedoProgress &progress, RemoveFunction removePrevious,
                         QObject *parent);

    RedoProgress obj_Face_Data;

protected:
    RedoController(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent);

    // "FunExit": the next entry of a one-key run once this batch has ended,
    // else the overview (a one-key run left midway is abandoned).
    void FunExit(int hasOver);
    // "FunTurn": the other orientation, from the screen being left, stored
    // on the server too.
    void FunTurn(int screenType, const RedoProgress &progress);

private:
    // A screen that sends a second event after leaving opens nothing more.
    bool m_left = false;
};

// The screen's fields that a turned screen starts from.
template<class Face>
RedoProgress FunRedoProgress(const Face &face)
{
    return {face.int_Use_Time, face.int_Now_Answer, face.arr_Answer_Result};
}
