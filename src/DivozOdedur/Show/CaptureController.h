#pragma once

#include "Public/Face/Face_Tips.h"
#include "Public/Show/ScreenController.h"

#include <QPointer>

// What the crop and white-out controllers share: leaving the capture run.
// With nothing pending the user goes straight back to the overview; else
// the pending pictures go up under the overlay, and then the registration
// screen (type 1) or the overview (type 0) follows. A failed upload is told
// over the capture screen, which offers to send the same pictures again or
// to leave for the overview; the pending pictures stay for the retry.
class CaptureController : public ScreenController
{
    Q_OBJECT
public:
    static constexpr const char *UploadFailedTips = "上传题目失败，是否重新上传？";
    static constexpr int RetryButton = 0;

    // The failed-upload tip, laid over the capture screen.
    QPointer<Face_Tips> sprite_Tips;

    // Uploads the pending pictures; type 1 then registers them.
    void FunUpExamData(int upType);

protected:
    using ScreenController::ScreenController;

    // "FunExit" of either capture view.
    void FunLeave();
    void FunShowDetail();
    // Taken down by the screen that follows, which holds the key by now.
    void FunTakingDown() override { FunCloseTips(false); }

private:
    void FunUploadFailed(int upType);
    void FunCloseTips(bool giveBackKey);

    Callback m_backBeforeTips;
};
