/*
 * Shows the cut-out picture and routes the four events of its view to a new photograph, another
 * cut from the kept copies, an upload or leaving. Events are dropped while loading is shown or a
 * tip is open, so no second step starts on top of one under way.
 */
#include "DivozOdedur/Show/Show_WK_PictureApply.h"

#include "DivozOdedur/Face/Face_WK_PictureApply_S.h"
#include "DivozOdedur/Show/Show_WK_PatRegister.h"
#include "DivozOdedur/Show/Show_WK_PictureHandle.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
using V = Var_DivozOdedur;
}

const QStringList Show_WK_PictureApply::Doors = {FaceEvent::FunExit, FaceEvent::FunContinue, FaceEvent::FunHandleExam,
                                                 FaceEvent::FunContinueOld};

Show_WK_PictureApply::Show_WK_PictureApply(const QImage &picture, RemoveFunction removePrevious, QObject *parent)
    : CaptureController(std::move(removePrevious), parent)
{
    sprite_PictureApply = new Face_WK_PictureApply_S;
    // The lambda holds its own QImage, so the picture does not depend on how long the caller's
    // reference lives.
    FunHost<Face_WK_PictureApply_S>(sprite_PictureApply, Doors,
                                    [picture](Face_WK_PictureApply_S *face) { face->FunShow(picture); });
}

void Show_WK_PictureApply::FunOpen(const QString &door)
{
    if (!sprite_PictureApply || Show_Loading::isShown() || sprite_Tips)
        return;
    if (door == FaceEvent::FunContinue) {
        new Show_WK_PatRegister(FunGuardedRemove(), parent());
    } else if (door == FaceEvent::FunContinueOld) {
        // The kept copies are here already: the crop screen's wait is over at once.
        auto *crop = new Show_WK_PictureHandle(FunGuardedRemove(), parent());
        // The arguments are the same statics FunShowPicture assigns to, so the kept copies stay as
        // they are.
        m_next = crop;
        crop->FunShowPicture(V::WK_HandlePat_OldPicture1, V::WK_HandlePat_OldPicture2);
    } else if (door == FaceEvent::FunHandleExam) {
        FunUpExamData(1);
    } else if (door == FaceEvent::FunExit) {
        FunLeave();
    }
}
