/*
 * Puts the portrait redo view on show for a batch already in memory, the counterpart of the
 * landscape controller, and lets the user leave or turn with the progress made so far.
 */
#include "DivozOdedur/Show/Show_WK_PatExam_S.h"

#include "DivozOdedur/Face/Face_WK_PatExam_S.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_WK_PatExam_S::Show_WK_PatExam_S(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent)
    : RedoController(progress, std::move(removePrevious), parent)
{
    FunShow();
}

void Show_WK_PatExam_S::FunShow()
{
    // The batch is loaded already: the previous screen goes before this one
    // is put in.
    FunRemovePrevious();
    sprite_PatExam = new Face_WK_PatExam_S;
    FunHost<Face_WK_PatExam_S>(sprite_PatExam, {FaceEvent::FunExit, FaceEvent::FunTurn},
                               [this](Face_WK_PatExam_S *face) { face->FunShow(obj_Face_Data); });
}

void Show_WK_PatExam_S::FunOpen(const QString &door)
{
    if (!sprite_PatExam)
        return;
    // Turning passes 1 here for the landscape view, while the landscape controller passes 0 for
    // this one.
    if (door == FaceEvent::FunExit)
        FunExit(sprite_PatExam->int_HasOver);
    else if (door == FaceEvent::FunTurn)
        FunTurn(1, FunRedoProgress(*sprite_PatExam));
}
