/*
 * Puts the landscape redo view on show for a batch already in memory and turns its two events into
 * leaving or switching to portrait. The redo progress is read off the view at the moment of
 * turning.
 */
#include "DivozOdedur/Show/Show_WK_PatExam_H.h"

#include "DivozOdedur/Face/Face_WK_PatExam_H.h"
#include "Public/Face/FaceEvent.h"

#include <utility>

Show_WK_PatExam_H::Show_WK_PatExam_H(const RedoProgress &progress, RemoveFunction removePrevious, QObject *parent)
    : RedoController(progress, std::move(removePrevious), parent)
{
    FunShow();
}

void Show_WK_PatExam_H::FunShow()
{
    // The batch is loaded already: the previous screen goes before this one
    // is put in.
    FunRemovePrevious();
    sprite_PatExam = new Face_WK_PatExam_H;
    FunHost<Face_WK_PatExam_H>(sprite_PatExam, {FaceEvent::FunExit, FaceEvent::FunTurn},
                               [this](Face_WK_PatExam_H *face) { face->FunShow(obj_Face_Data); });
}

void Show_WK_PatExam_H::FunOpen(const QString &door)
{
    // The QPointer reads null once the view is destroyed; without the view there is no progress to
    // pass on.
    if (!sprite_PatExam)
        return;
    if (door == FaceEvent::FunExit)
        FunExit(sprite_PatExam->int_HasOver);
    else if (door == FaceEvent::FunTurn)
        FunTurn(0, FunRedoProgress(*sprite_PatExam));
}
