#include "MathCount/Show/Show_MC_Answer.h"

#include "MathCount/Face/Face_MC_Answer.h"
#include "MathCount/Net/Net_MC_Situation.h"
#include "MathCount/Show/Show_MC_Detail.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"

#include <algorithm>
#include <utility>

Show_MC_Answer::Show_MC_Answer(RemoveFunction removePrevious, QObject *parent)
    : ResultUploadRun(parent)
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
    FunUploadStarted();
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

DisplayObject *Show_MC_Answer::FunTipsOwner() const
{
    return sprite_Answer;
}

void Show_MC_Answer::FunRemove()
{
    FunStopUpload();
    ViewKit::FunTakeDown(sprite_Answer, this, &Show_Face::FunRemove);
    deleteLater();
}
