#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"

#include "DivozOdedur/Net/Net_WK_ExerciseExam.h"
#include "DivozOdedur/Net/Net_WK_PatExam.h"
#include "DivozOdedur/Show/RedoStart.h"
#include "DivozOdedur/Show/Show_WK_Detail.h"
#include "DivozOdedur/Show/Show_WK_ExerciseExam.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Show/Show_Loading.h"
#include "Public/Var/LoadState.h"

#include <memory>
#include <utility>

namespace {

constexpr int SubjectEntry = 1;
constexpr int ExerciseEntry = 2;

using V = Var_DivozOdedur;

bool isEntry(int entry)
{
    return entry >= 0 && entry < V::Key_List_Num && entry < V::Key_List_Type.size()
        && entry < V::Key_List_DoNum.size() && entry < V::Key_List_ExamLoader.size()
        && entry < V::Key_List_ExamData.size();
}

// Raised by each new run list, so a reply asked for an older one is dropped.
int s_run = 0;

} // namespace

QPointer<Show_WK_KeyToExercise> Show_WK_KeyToExercise::sprite_Last;

Show_WK_KeyToExercise::Show_WK_KeyToExercise(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    sprite_Last = this;
    if (V::Key_NowShow >= V::Key_List_Num) {
        FunEnd();
        return;
    }
    Show_Loading::FunShow(QStringLiteral("获取题目..."));
    for (int entry = 0; entry < V::Key_List_Num && isEntry(entry) && !m_done; ++entry) {
        if (V::Key_List_ExamLoader.at(entry) == LoadState::NotLoaded)
            FunLoad(entry);
    }
    const int now = V::Key_NowShow;
    if (m_done)
        return; // an entry that could not be asked for ended the run
    if (!isEntry(now)) {
        FunFailed(now);
    } else if (V::Key_List_ExamLoader.at(now) == LoadState::Loaded) {
        // A loaded entry without its record cannot open; ask for it again.
        if (V::Key_List_ExamData.at(now))
            FunOpenEntry(now);
        else
            FunLoad(now);
    }
}

void Show_WK_KeyToExercise::FunNewRun()
{
    ++s_run;
}

void Show_WK_KeyToExercise::FunLoad(int entry)
{
    V::Key_List_ExamLoader[entry] = LoadState::Loading;
    V::Key_List_ExamData[entry] = nullptr;
    const int run = s_run;
    const int type = V::Key_List_Type.at(entry);
    const int doNum = V::Key_List_DoNum.at(entry);
    // The reply lands in its entry whatever runner is on: no context, the
    // request ends on its own.
    auto batch = std::make_shared<std::function<KeyExamData()>>();
    auto current = [run, entry, type, doNum] {
        return run == s_run && isEntry(entry) && V::Key_List_ExamLoader.at(entry) == LoadState::Loading
            && V::Key_List_Type.at(entry) == type && V::Key_List_DoNum.at(entry) == doNum;
    };
    auto success = [batch, current, entry] {
        if (!current())
            return;
        if (!*batch) {
            FunFailed(entry);
            return;
        }
        V::Key_List_ExamData[entry] = std::make_shared<KeyExamData>((*batch)());
        V::Key_List_ExamLoader[entry] = LoadState::Loaded;
        FunLoaded(entry);
    };
    auto failure = [current, entry] {
        if (current())
            FunFailed(entry);
    };
    if (type == SubjectEntry) {
        const QPointer<Net_WK_PatExam> request =
            new Net_WK_PatExam(doNum, Var_Basic::Set_Exam_DoNum, 0, success, failure);
        *batch = [request] { return request ? request->FunBatch() : KeyExamData(); };
    } else if (type == ExerciseEntry) {
        const QPointer<Net_WK_ExerciseExam> request = new Net_WK_ExerciseExam(doNum, 0, success, failure);
        *batch = [request] { return request ? request->FunBatch() : KeyExamData(); };
    } else {
        // Nothing to fetch for a kind of entry the run does not know.
        FunFailed(entry);
    }
}

void Show_WK_KeyToExercise::FunLoaded(int entry)
{
    if (sprite_Last && !sprite_Last->m_done && entry == V::Key_NowShow)
        sprite_Last->FunOpenEntry(entry);
}

void Show_WK_KeyToExercise::FunFailed(int entry)
{
    if (isEntry(entry)) {
        V::Key_List_ExamLoader[entry] = LoadState::NotLoaded;
        V::Key_List_ExamData[entry] = nullptr;
    }
    if (entry != V::Key_NowShow || !sprite_Last || sprite_Last->m_done)
        return;
    Show_Loading::FunRemove();
    sprite_Last->FunEnd();
}

void Show_WK_KeyToExercise::FunOpenEntry(int entry)
{
    const std::shared_ptr<KeyExamData> data = V::Key_List_ExamData.at(entry);
    m_done = true;
    Show_Loading::FunRemove();
    QObject *host = parent();
    if (V::Key_List_Type.at(entry) == SubjectEntry) {
        V::WK_Pat_ShowSubject = V::Key_List_DoNum.at(entry);
        RedoStart::FunStart(*data, FunHandOn(), host);
    } else {
        V::WK_Exercise_NowShow = V::Key_List_DoNum.at(entry);
        Net_WK_ExerciseExam::FunHandOver(*data);
        new Show_WK_ExerciseExam(FunHandOn(), host);
    }
    FunRemove();
}

void Show_WK_KeyToExercise::FunEnd()
{
    m_done = true;
    new Show_WK_Detail(FunHandOn(), parent());
    FunRemove();
}

RemoveFunction Show_WK_KeyToExercise::FunHandOn()
{
    // The runner shows nothing of its own: what follows removes the screen
    // that was on show when it was built.
    return std::exchange(fun_Remove, RemoveFunction());
}
