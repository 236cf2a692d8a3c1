/*
 * Decides what happens when a runner is left while its result is being uploaded. Subclasses report
 * through FunUploadStarted() and FunUploaded(), which keep the two state fields, and FunExit()
 * reads them: an open upload is waited for, a failed one brings up the tip, otherwise FunGoBack()
 * runs. A retry goes through the same wait again, so the tip can return until an upload succeeds
 * or the pupil leaves.
 */
#include "Public/Show/ResultUploadRun.h"

#include "Platform/BoundedWait.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"

namespace {
// Compared with int_Choose_Btn, so the retry label has to stay first in the list given to
// FunOpenTips().
constexpr int RetryButton = 0;
}

ResultUploadRun::ResultUploadRun(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
}

ResultUploadRun::ResultUploadRun(QObject *parent)
    : ScreenController({}, parent)
{
}

void ResultUploadRun::FunUploadStarted()
{
    int_HasUp_AnswerResult = 1;
    m_uploadFailed = false;
}

void ResultUploadRun::FunUploaded(bool ok)
{
    int_HasUp_AnswerResult = 0;
    m_uploadFailed = !ok;
}

void ResultUploadRun::FunExit()
{
    // The flag is not reset here, so a second request to leave can't start another wait or go back
    // twice.
    if (m_leaving)
        return;
    m_leaving = true;
    if (int_HasUp_AnswerResult == 1)
        FunWaitUpload();
    else
        FunAfterUpload();
}

void ResultUploadRun::FunWaitUpload()
{
    Show_Loading::FunShow(QStringLiteral("上传答题结果..."));
    DisplayObject *root = Face_Parents::sprite_Parents;
    if (!root) {
        // Without a root view there is nothing to wait under, so the open upload is counted as
        // failed right away.
        FunStopWaiting();
        return;
    }
    // The transport answers every upload within its time-out; the bound only
    // keeps the overlay from staying up should no answer ever come.
    m_uploadWait = BoundedWait::start(this, root, LoadStateGate::waitBoundMs(),
                                      [this] { return int_HasUp_AnswerResult != 1; },
                                      [this](bool) { FunStopWaiting(); });
}

void ResultUploadRun::FunStopWaiting()
{
    // Still 1 means that the wait ended without an answer, which counts as a failure and leads to
    // the tip.
    if (int_HasUp_AnswerResult == 1) {
        int_HasUp_AnswerResult = 0;
        m_uploadFailed = true;
    }
    Show_Loading::FunRemove();
    FunAfterUpload();
}

void ResultUploadRun::FunAfterUpload()
{
    if (m_uploadFailed)
        FunShowUploadTips();
    else
        FunGoBack();
}

void ResultUploadRun::FunShowUploadTips()
{
    DisplayObject *owner = FunTipsOwner();
    if (!owner) {
        // With no screen left to carry the tip, a retry can't be offered, so the run just leaves.
        FunGoBack();
        return;
    }
    if (sprite_Tips)
        return;
    m_tipsOwner = owner;
    sprite_Tips = ViewKit::FunOpenTips(
        owner, {QString::fromUtf8(UploadFailedTips), 2, {QStringLiteral("重  试"), QStringLiteral("离  开")}},
        [this] {
            // The choice is read before FunCloseTips() takes down the dialog that holds it.
            const bool retry = sprite_Tips && sprite_Tips->int_Choose_Btn == RetryButton;
            FunCloseTips();
            if (retry) {
                // The upload has to be marked as out before the wait starts, since the wait's
                // condition is already met while the field is not 1.
                FunUpload();
                FunWaitUpload();
            } else {
                FunGoBack();
            }
        },
        // The back key leaves.
        [this] {
            FunCloseTips();
            FunGoBack();
        });
}

void ResultUploadRun::FunCloseTips()
{
    if (m_tipsOwner)
        ViewKit::FunTakeDown(sprite_Tips, m_tipsOwner.data());
}

void ResultUploadRun::FunStopUpload()
{
    // The wait goes first, as its end could open a new tip.
    if (m_uploadWait)
        m_uploadWait->cancel();
    FunCloseTips();
}
