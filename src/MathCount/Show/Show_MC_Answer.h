#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>

class BoundedWait;
class Face_MC_Answer;
class Face_Tips;

// One practice run of the problem set in Var_MathCount (MC_NowShow_Type
// telling a unit's drill type from a custom drill): shows the answering
// screen, removes the drill list once it is up, uploads the result the
// report card hands up (Net_MC_Situation) and, on leaving, waits for that
// upload under the overlay before it builds the drill list again.
//
// A run uploads at most once. When the upload has failed by the time the
// pupil leaves, a tip says so and offers to send the same result again or to
// leave.
class Show_MC_Answer : public QObject
{
    Q_OBJECT
public:
    // removePrevious runs once the answering screen is on show.
    explicit Show_MC_Answer(RemoveFunction removePrevious, QObject *parent = nullptr);

    RemoveFunction fun_Remove;
    QPointer<Face_MC_Answer> sprite_Answer;
    // 1 while the upload is out, 0 otherwise.
    int int_HasUp_AnswerResult = 0;
    QPointer<Face_Tips> sprite_Tips;

    static constexpr const char *UploadFailedTips = "答题结果上传失败，是否重新上传？";

    // The remove function handed to the drill list that follows.
    void FunRemove();

private:
    void FunShowAnswer();
    void FunUpData();
    void FunUpload();
    void FunUploaded(bool ok);
    void FunExit();
    void FunWaitUpload();
    void FunStopWaiting();
    void FunAfterUpload();
    void FunShowUploadTips();
    void FunGoBack();

    // The result handed up, kept for a retry.
    bool m_handedUp = false;
    int m_doNum = 0;
    int m_wrongNum = 0;
    int m_seconds = 0;
    bool m_uploadFailed = false;
    bool m_leaving = false;
    bool m_wentBack = false;
    QPointer<BoundedWait> m_uploadWait;
};
