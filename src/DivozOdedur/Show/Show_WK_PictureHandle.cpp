/*
 * Hosts the crop view while the photograph is still on its way and keeps the previous screen until
 * the outcome is known. FunShowPicture stores both copies and then removes that screen;
 * FunShowUnreadable shows a tip and goes back to it through FunGiveUp.
 */
#include "DivozOdedur/Show/Show_WK_PictureHandle.h"

#include "DivozOdedur/Face/Face_WK_PictureHandle_S.h"
#include "DivozOdedur/Show/Show_WK_PictureApply.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
using V = Var_DivozOdedur;
}

const QStringList Show_WK_PictureHandle::Doors = {FaceEvent::FunExit, FaceEvent::FunFinish, FaceEvent::FunHandleExam};

// The view, its remove function and the Android back handler must be read before FunHost runs,
// because FunGiveUp writes them back as the state of the screen before.
Show_WK_PictureHandle::Show_WK_PictureHandle(RemoveFunction removePrevious, QObject *parent)
    : CaptureController(std::move(removePrevious), parent)
    , m_viewBefore(Show_Face::sprite_Show)
    , m_viewBeforeRemove(Show_Face::fun_Show_Remove)
    , m_backBefore(Var_Basic::System_Android_Back)
{
    sprite_PictureHandle = new Face_WK_PictureHandle_S;
    // Hosting would remove the screen before at once; it goes only once the
    // photograph is here.
    RemoveFunction before = std::exchange(fun_Remove, {});
    FunHost(sprite_PictureHandle.data(), Doors);
    fun_Remove = std::move(before);
}

void Show_WK_PictureHandle::FunShowPicture(const QImage &copy1, const QImage &copy2)
{
    V::WK_HandlePat_OldPicture1 = copy1;
    V::WK_HandlePat_OldPicture2 = copy2;
    if (sprite_PictureHandle)
        sprite_PictureHandle->FunShowOriginalPicture(copy1, copy2);
    FunRemovePrevious();
}

void Show_WK_PictureHandle::FunShowUnreadable()
{
    Show_Loading::FunRemove();
    // With no view to carry the tip, or another tip already open, there is no answer to wait for
    // and the way back is taken at once.
    if (!sprite_PictureHandle || sprite_Tips) {
        FunGiveUp();
        return;
    }
    sprite_Tips = ViewKit::FunOpenTips(
        sprite_PictureHandle, {QString::fromUtf8(UnreadableTips), 1, {QStringLiteral("确定")}},
        [this] { FunGiveUp(); }, [this] { FunGiveUp(); });
}

void Show_WK_PictureHandle::FunGiveUp()
{
    // The screen before was never removed: it is on show and in use again.
    fun_Remove = {};
    FunRemove();
    // Restoring follows FunRemove, so nothing the removal writes to Show_Face can replace the
    // restored values. If the earlier view has been destroyed meanwhile, its QPointer is null and
    // Show_Face is left alone.
    if (m_viewBefore) {
        Show_Face::sprite_Show = m_viewBefore;
        Show_Face::fun_Show_Remove = std::exchange(m_viewBeforeRemove, {});
    }
    Ass_Android_Back::FunAss(std::exchange(m_backBefore, {}));
}

void Show_WK_PictureHandle::FunOpen(const QString &door)
{
    if (!sprite_PictureHandle || Show_Loading::isShown() || sprite_Tips)
        return;
    if (door == FaceEvent::FunFinish)
        m_next = new Show_WK_PictureApply(sprite_PictureHandle->bitmap_Cut, FunGuardedRemove(), parent());
    else if (door == FaceEvent::FunExit)
        FunLeave();
    else if (door == FaceEvent::FunHandleExam)
        FunUpExamData(1);
}
