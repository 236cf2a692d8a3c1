/*
 * Drives one drill from fetching its items to sending its result. The constructor requests the
 * items; success shows the runner and then removes the previous screen, failure ends the
 * controller. The runner's result event goes through FunUpData to FunUpload, its exit event to the
 * inherited FunExit. The overrides supply the steps particular to this run: sending, going back
 * and naming the view for tips.
 */
#include "HomePage/Show/Show_HP_Exercise_Answer.h"

#include "HomePage/Net/Net_HP_Exercise_Exam.h"
#include "HomePage/Net/Net_HP_Exercise_Situation.h"
#include "HomePage/Show/Show_HP_Exercise_Custom.h"
#include "HomePage/Show/Show_HP_Exercise_Detail.h"
#include "HomePage/Var_HomePage.h"
#include "Language/AnswerResultRecord.h"
#include "Language/Face_Language_Answer.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Face.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

// Exercise_DoDetail is copied at the start: FunGoBack needs the kind this run began with, even if
// the shared value has changed since.
Show_HP_Exercise_Answer::Show_HP_Exercise_Answer(RemoveFunction removePrevious, QObject *parent)
    : ResultUploadRun(parent)
    , fun_Remove(std::move(removePrevious))
    , m_kind(Var_HomePage::Exercise_DoDetail)
{
    Show_Loading::FunShow(QStringLiteral("加载练习..."));
    new Net_HP_Exercise_Exam(
        [self = QPointer<Show_HP_Exercise_Answer>(this)] {
            if (self)
                self->FunShowAnswer();
        },
        [self = QPointer<Show_HP_Exercise_Answer>(this)] {
            if (self)
                self->FunFailure();
        },
        this);
}

void Show_HP_Exercise_Answer::FunShowAnswer()
{
    Show_Loading::FunRemove();
    int_HasUp_AnswerResult = 0;
    sprite_Answer = new Face_Language_Answer;
    Show_Face::FunShow(sprite_Answer, [answer = QPointer<Face_Language_Answer>(sprite_Answer)] {
        if (answer)
            answer->FunRemove();
    });
    sprite_Answer->FunShow();
    sprite_Answer->addEventListener(FaceEvent::FunUpData, [this](Event &) { FunUpData(); }, this);
    sprite_Answer->addEventListener(FaceEvent::FunExit, [this](Event &) { FunExit(); }, this);
    // Emptied before it is called, so the previous screen's remove function runs at most once.
    const RemoveFunction removePrevious = std::exchange(fun_Remove, RemoveFunction());
    if (removePrevious)
        removePrevious();
}

void Show_HP_Exercise_Answer::FunFailure()
{
    // The screen the run came from stays in use; this run is over.
    Show_Loading::FunRemove();
    deleteLater();
}

void Show_HP_Exercise_Answer::FunUpData()
{
    // The first usable record closes this gate, as m_result is not cleared afterwards. A record
    // refused below for having no entries leaves it open.
    if (m_result || !sprite_Answer)
        return;
    const std::shared_ptr<AnswerResultRecord> record = sprite_Answer->obj_AnswerResult;
    if (!record || record->examnum <= 0 || record->examid.isEmpty())
        return;
    m_result = record;
    // Both callbacks must be on the record before FunUpload hands it over. They hold a QPointer
    // because the request can outlive this controller.
    record->funsuccess = [self = QPointer<Show_HP_Exercise_Answer>(this)] {
        if (self)
            self->FunUploaded(true);
    };
    record->funfailure = [self = QPointer<Show_HP_Exercise_Answer>(this)] {
        if (self)
            self->FunUploaded(false);
    };
    FunUpload();
}

void Show_HP_Exercise_Answer::FunUpload()
{
    FunUploadStarted();
    // No context: an upload that has started ends, and updates the counters,
    // whatever the screens do meanwhile.
    new Net_HP_Exercise_Situation(m_result);
}

void Show_HP_Exercise_Answer::FunGoBack()
{
    if (m_wentBack)
        return;
    // Set before the next controller is built, so a repeated call cannot build a second one.
    m_wentBack = true;
    const RemoveFunction remove = [self = QPointer<Show_HP_Exercise_Answer>(this)] {
        if (self)
            self->FunRemove();
    };
    // Kind 2 goes back to the custom list; kinds 1 and 3 both started from the detail screen.
    if (m_kind == 2)
        new Show_HP_Exercise_Custom(remove, parent());
    else
        new Show_HP_Exercise_Detail(remove, parent());
}

DisplayObject *Show_HP_Exercise_Answer::FunTipsOwner() const
{
    return sprite_Answer;
}

void Show_HP_Exercise_Answer::FunRemove()
{
    FunStopUpload();
    ViewKit::FunTakeDown(sprite_Answer, this, &Show_Face::FunRemove);
    deleteLater();
}
