#include "MathCount/Show/Show_MC_Answer.h"

#include "MathCount/Face/Face_MC_Answer.h"
#include "MathCount/Net/Net_MC_Situation.h"
#include "MathCount/Show/Show_MC_Detail.h"
#include "Platform/BoundedWait.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"

#include <algorithm>
#include <utility>

namespace {
constexpr int RetryButton = 0;
}

Show_MC_Answer::Show_MC_Answer(RemoveFunction removePrevious, QObject *parent)
    : QObject(parent)
    , fun_Remove(std::move(removePrevious))
{
    FunShowAnswer();
}

void Show_MC_Answer::FunShowAnswer()
{
    sprite_Answer = new Face_MC_Answer;
    Show_Face::FunShow(sprite_Answer, [self = QPointer<Show_MC_Answer>(this)] {
        if (self)
            self->FunRemove();
    });
    sprite_Answer->FunShow();
    sprite_Answer->addEventListener(FaceEvent::FunUpData, [this](Event &) { FunUpData(); }, this);
    sprite_Answer->addEventListener(FaceEvent::FunExit, [this](Event &) { FunExit(); }, this);
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

void Show_MC_Answer::FunUpData()
{
    if (m_handedUp || !sprite_Answer || sprite_Answer->int_Exam_Num <= 0)
        return;
    m_handedUp = true;
    const Face_MC_Answer *answer = sprite_Answer;
    m_doNum = answer->int_Exam_Num;
    const QList<int> marks = answer->arr_Exam_Result.mid(0, m_doNum);
    m_wrongNum = int(std::count_if(marks.cbegin(), marks.cend(), [](int mark) { return mark != 1; }))
        + std::max(0, m_doNum - int(marks.size()));
    m_seconds = std::max(answer->int_All_TimeNum, 0) / 1000;
    FunUpload();
}

void Show_MC_Answer::FunUpload()
{
    int_HasUp_AnswerResult = 1;
    m_uploadFailed = false;
    // No context: an upload that has started ends, and counts the run,
    // whatever the screens do meanwhile.
    new Net_MC_Situation(
        m_doNum, m_wrongNum, m_seconds,
        [self = QPointer<Show_MC_Answer>(this)] {
            if (self)
                self->FunUploaded(true);
        },
        [self = QPointer<Show_MC_Answer>(this)] {
            if (self)
                self->FunUploaded(false);
        });
}

void Show_MC_Answer::FunUploaded(bool ok)
{
    int_HasUp_AnswerResult = 0;
    m_uploadFailed = !ok;
}

void Show_MC_Answer::FunExit()
{
    if (m_leaving)
        return;
    m_leaving = true;
    if (int_HasUp_AnswerResult == 1)
        FunWaitUpload();
    else
        FunAfterUpload();
}

void Show_MC_Answer::FunWaitUpload()
{
    Show_Loading::FunShow(QStringLiteral("上传答题结果..."));
    DisplayObject *root = Face_Parents::sprite_Parents;
    if (!root) {
        FunStopWaiting();
        return;
    }
    // The transport answers every upload within its time-out; the bound only
    // keeps the overlay from staying up should no answer ever come.
    m_uploadWait = BoundedWait::start(this, root, LoadStateGate::waitBoundMs(),
                                      [this] { return int_HasUp_AnswerResult != 1; },
                                      [this](bool) { FunStopWaiting(); });
}

void Show_MC_Answer::FunStopWaiting()
{
    if (int_HasUp_AnswerResult == 1) {
        int_HasUp_AnswerResult = 0;
        m_uploadFailed = true;
    }
    Show_Loading::FunRemove();
    FunAfterUpload();
}

void Show_MC_Answer::FunAfterUpload()
{
    if (m_uploadFailed)
        FunShowUploadTips();
    else
        FunGoBack();
}

void Show_MC_Answer::FunShowUploadTips()
{
    if (!sprite_Answer) {
        FunGoBack();
        return;
    }
    if (sprite_Tips)
        return;
    sprite_Tips = ViewKit::FunOpenTips(
        sprite_Answer, {QString::fromUtf8(UploadFailedTips), 2, {QStringLiteral("重  试"), QStringLiteral("离  开")}},
        [this] {
            const bool retry = sprite_Tips && sprite_Tips->int_Choose_Btn == RetryButton;
            ViewKit::FunTakeDown(sprite_Tips, sprite_Answer.data());
            if (retry) {
                FunUpload();
                FunWaitUpload();
            } else {
                FunGoBack();
            }
        },
        // The back key leaves.
        [this] {
            ViewKit::FunTakeDown(sprite_Tips, sprite_Answer.data());
            FunGoBack();
        });
}

void Show_MC_Answer::FunGoBack()
{
    if (m_wentBack)
        return;
    m_wentBack = true;
    new Show_MC_Detail(
        [self = QPointer<Show_MC_Answer>(this)] {
            if (self)
                self->FunRemove();
        },
        parent());
}

void Show_MC_Answer::FunRemove()
{
    if (m_uploadWait)
        m_uploadWait->cancel();
    if (sprite_Answer)
        ViewKit::FunTakeDown(sprite_Tips, sprite_Answer.data());
    ViewKit::FunTakeDown(sprite_Answer, this, &Show_Face::FunRemove);
    deleteLater();
}
