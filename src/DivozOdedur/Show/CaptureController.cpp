/*
 * Takes the user out of a capture run, by way of an upload when pictures are pending.
 * FunUpExamData starts the request under the overlay; success opens the next screen, and failure
 * goes to FunUploadFailed, whose tip either calls FunUpExamData again with the same type or opens
 * the overview.
 */
#include "DivozOdedur/Show/CaptureController.h"

#include "DivozOdedur/Net/Net_WK_UpPat.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_ExamHandle.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"

void CaptureController::FunLeave()
{
    if (Var_DivozOdedur::WK_UnHandlePat_Num > 0)
        FunUpExamData(0);
    else
        FunShowDetail();
}

void CaptureController::FunShowDetail()
{
    m_next = new Show_WK_Detail(FunGuardedRemove(), parent());
}

void CaptureController::FunUpExamData(int upType)
{
    Show_Loading::FunShow(QStringLiteral("上传题目..."));
    new Net_WK_UpPat(
        upType,
        FunGuarded([this, upType] {
            Show_Loading::FunRemove();
            if (upType == 1)
                m_next = new Show_WK_ExamHandle(FunGuardedRemove(), parent());
            else
                FunShowDetail();
        }),
        FunGuarded([this, upType] {
            Show_Loading::FunRemove();
            FunUploadFailed(upType);
        }),
        this);
}

void CaptureController::FunUploadFailed(int upType)
{
    // Without a hosted view there is nothing to lay the tip over, so the user goes to the
    // overview.
    DisplayObject *owner = hostedView();
    if (!owner) {
        FunShowDetail();
        return;
    }
    // One tip at a time; a second pass would also overwrite the saved back handler with whatever
    // is set while the tip is up.
    if (sprite_Tips)
        return;
    // The tip takes the back key; the screen under it gets it back after.
    m_backBeforeTips = Var_Basic::System_Android_Back;
    sprite_Tips = ViewKit::FunOpenTips(
        owner, {QString::fromUtf8(UploadFailedTips), 2, {QStringLiteral("重  试"), QStringLiteral("离  开")}},
        [this, upType] {
            // The choice is read before FunCloseTips takes the tip down.
            const bool retry = sprite_Tips && sprite_Tips->int_Choose_Btn == RetryButton;
            FunCloseTips(true);
            if (retry)
                FunUpExamData(upType);
            else
                FunShowDetail();
        },
        // The back key leaves.
        [this] {
            FunCloseTips(true);
            FunShowDetail();
        });
}

void CaptureController::FunCloseTips(bool giveBackKey)
{
    if (!sprite_Tips)
        return;
    ViewKit::FunTakeDown(sprite_Tips, hostedView());
    // Emptied in both cases, so no old handler stays behind when the key is not given back.
    Callback back = std::exchange(m_backBeforeTips, {});
    if (giveBackKey)
        Ass_Android_Back::FunAss(std::move(back));
}
