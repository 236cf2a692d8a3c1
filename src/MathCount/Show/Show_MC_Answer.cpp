/*
 * Runs one practice screen through to its upload. FunUpData() turns the screen's marks into totals
 * kept in members, and FunUpload() sends those totals and reports the start and the outcome to the
 * base class. A retry therefore sends the same numbers without asking the screen again.
 */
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
    : ResultUploadRun(std::move(removePrevious), parent)
{
    FunShowAnswer();
}

void Show_MC_Answer::FunShowAnswer()
{
    sprite_Answer = new Face_MC_Answer;
    FunHost(sprite_Answer.data(), {FaceEvent::FunUpData, FaceEvent::FunExit});
}

void Show_MC_Answer::FunOpen(const QString &door)
{
    if (door == FaceEvent::FunUpData)
        FunUpData();
    else if (door == FaceEvent::FunExit)
        FunExit();
}

void Show_MC_Answer::FunUpData()
{
    // Drops a second hand-up, and one without problems; the latter leaves m_handedUp false, so it
    // does not use up the single upload.
    if (m_handedUp || !sprite_Answer || sprite_Answer->int_Exam_Num <= 0)
        return;
    m_handedUp = true;
    const Face_MC_Answer *answer = sprite_Answer;
    m_doNum = answer->int_Exam_Num;
    const QList<int> marks = answer->arr_Exam_Result.mid(0, m_doNum);
    // Any mark but 1 is wrong, and so is a problem without a mark. With 10 problems and marks 1,
    // 1, 0, 1 that is 1 + 6 = 7 wrong.
    m_wrongNum = int(std::count_if(marks.cbegin(), marks.cend(), [](int mark) { return mark != 1; }))
        + std::max(0, m_doNum - int(marks.size()));
    // A negative time counts as 0, and the division cuts the remainder: 65900 becomes 65.
    m_seconds = std::max(answer->int_All_TimeNum, 0) / 1000;
    FunUpload();
}

void Show_MC_Answer::FunUpload()
{
    // Reported before the request exists, so no outcome can come ahead of its start.
    FunUploadStarted();
    // No context: an upload that has started ends, and counts the run,
    // whatever the screens do meanwhile.
    new Net_MC_Situation(m_doNum, m_wrongNum, m_seconds, FunGuarded([this] { FunUploaded(true); }),
                         FunGuarded([this] { FunUploaded(false); }));
}

void Show_MC_Answer::FunGoBack()
{
    if (m_wentBack)
        return;
    m_wentBack = true;
    new Show_MC_Detail(FunGuardedRemove(), parent());
}

DisplayObject *Show_MC_Answer::FunTipsOwner() const
{
    return sprite_Answer;
}
