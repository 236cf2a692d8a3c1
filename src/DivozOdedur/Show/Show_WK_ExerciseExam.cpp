#include "DivozOdedur/Show/Show_WK_ExerciseExam.h"

#include "DivozOdedur/Net/Net_WK_ExerciseSituation.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Language/AnswerResultRecord.h"
#include "Language/Face_Language_Answer.h"
#include "Language/Var_Language.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Parents.h"
#include "Public/Face/Face_Tips.h"
#include "Public/Show/ResultUploadRun.h"

#include <functional>
#include <utility>

// The wait, the tip and the retry of a run whose result goes up while the
// pupil reads the report card; the controller does the sending and routing.
class Show_WK_ExerciseExam::Upload : public ResultUploadRun
{
public:
    explicit Upload(Show_WK_ExerciseExam *owner)
        : ResultUploadRun(owner)
        , m_owner(owner)
    {
    }

    using ResultUploadRun::FunExit;
    using ResultUploadRun::FunUploaded;
    using ResultUploadRun::FunUploadStarted;

protected:
    void FunUpload() override { m_owner->FunSend(); }
    void FunGoBack() override { m_owner->FunRouteOn(); }
    DisplayObject *FunTipsOwner() const override
    {
        return m_owner->FunOnShow() ? static_cast<DisplayObject *>(m_owner->sprite_Answer.data()) : nullptr;
    }

private:
    Show_WK_ExerciseExam *m_owner;
};

Show_WK_ExerciseExam::Show_WK_ExerciseExam(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
    , m_upload(new Upload(this))
{
    // The items are loaded already: the screen left goes before the run shows.
    FunRemovePrevious();
    sprite_Answer = new Face_Language_Answer;
    FunHost<Face_Language_Answer>(sprite_Answer, {FaceEvent::FunUpData, FaceEvent::FunExit});
}

Face_Tips *Show_WK_ExerciseExam::FunUploadTips() const
{
    return m_upload->sprite_Tips;
}

bool Show_WK_ExerciseExam::FunOnShow() const
{
    // Taken down, the runner has left the screen host before it is deleted.
    return sprite_Answer && sprite_Answer->parentObject() && sprite_Answer->parentObject() == Face_Parents::hostLayer();
}

void Show_WK_ExerciseExam::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunUpData)
        FunUpData();
    else if (door == FaceEvent::FunExit)
        m_upload->FunExit();
}

void Show_WK_ExerciseExam::FunUpData()
{
    // One result per run; a record without entries has nothing to send.
    if (m_result || !sprite_Answer)
        return;
    const std::shared_ptr<AnswerResultRecord> record = sprite_Answer->obj_AnswerResult;
    if (!record || record->examnum <= 0 || record->examid.isEmpty())
        return;
    m_result = record;
    record->funsuccess = FunGuarded([this] { FunUploaded(true); });
    record->funfailure = FunGuarded([this] { FunUploaded(false); });
    FunSend();
}

void Show_WK_ExerciseExam::FunSend()
{
    int_HasUp_AnswerResult = 1;
    m_uploadOk = false;
    m_upload->FunUploadStarted();
    // No context: an upload that has started ends, and updates the counts,
    // whatever the screens do meanwhile.
    new Net_WK_ExerciseSituation(m_result);
}

void Show_WK_ExerciseExam::FunUploaded(bool ok)
{
    int_HasUp_AnswerResult = 2;
    m_uploadOk = ok;
    m_upload->FunUploaded(ok);
}

void Show_WK_ExerciseExam::FunRouteOn()
{
    if (m_routed || !FunOnShow())
        return;
    m_routed = true;
    using V = Var_DivozOdedur;
    // Left before a result, left after a failed upload, or a result short of
    // the items loaded: the book opens on its overview, one-key run or not.
    const bool nextEntry = V::Key_HasStart == 1 && m_result && m_uploadOk
        && m_result->examnum >= Var_Language::L_Exam_Num;
    if (nextEntry) {
        ++V::Key_NowShow;
        new Show_WK_KeyToExercise(FunGuardedRemove(), parent());
    } else {
        new Show_WK_Detail(FunGuardedRemove(), parent());
    }
}
