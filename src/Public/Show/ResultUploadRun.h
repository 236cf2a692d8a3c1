#pragma once

#include "Public/Show/ScreenController.h"

#include <QObject>
#include <QPointer>

class BoundedWait;
class DisplayObject;
class Face_Tips;

// A run whose result goes up while the pupil may still be on the runner.
// Leaving waits for an upload that is still out under the overlay; when the
// upload has failed by then, a tip over the runner says so and offers to
// send the same result again (waiting as before) or to leave.
class ResultUploadRun : public ScreenController
{
public:
    static constexpr const char *UploadFailedTips = "答题结果上传失败，是否重新上传？";

    // 1 while an upload is out, 0 otherwise.
    int int_HasUp_AnswerResult = 0;
    // The failed-upload tip, laid over the runner.
    QPointer<Face_Tips> sprite_Tips;

protected:
    ResultUploadRun(RemoveFunction removePrevious, QObject *parent);
    explicit ResultUploadRun(QObject *parent = nullptr);

    // Sends the result kept for this run (again, on a retry).
    virtual void FunUpload() = 0;
    // Leaves for the screen that follows the run.
    virtual void FunGoBack() = 0;
    // The screen the tip is laid over; null once it is gone.
    virtual DisplayObject *FunTipsOwner() const = 0;

    // An upload went out.
    void FunUploadStarted();
    void FunUploaded(bool ok);
    // The runner asks to leave.
    void FunExit();
    // The run is taken down: no more waiting, no tip.
    void FunStopUpload();
    void FunTakingDown() override { FunStopUpload(); }

private:
    void FunWaitUpload();
    void FunStopWaiting();
    void FunAfterUpload();
    void FunShowUploadTips();
    void FunCloseTips();

    bool m_uploadFailed = false;
    bool m_leaving = false;
    QPointer<DisplayObject> m_tipsOwner;
    QPointer<BoundedWait> m_uploadWait;
};
