/*
 * Loads and shows the overview, then turns its events into the next screen. FunOpen either builds
 * that screen directly or starts a fetch under the overlay, whose success callback builds it.
 * Key_HasStart is set on the way out and tells the later screens whether they belong to a one-key
 * run. Callbacks are wrapped in FunGuarded, and the next screen receives FunGuardedRemove to take
 * this one down.
 */
#include "DivozOdedur/Show/Show_WK_Detail.h"

#include "DivozOdedur/Face/Face_WK_Detail.h"
#include "DivozOdedur/Net/Net_WK_Detail.h"
#include "DivozOdedur/Net/Net_WK_ExerciseExam.h"
#include "DivozOdedur/Net/Net_WK_GetHandlePat.h"
#include "DivozOdedur/Net/Net_WK_PatExam.h"
#include "DivozOdedur/Show/RedoStart.h"
#include "DivozOdedur/Show/Show_WK_ExamHandle.h"
#include "DivozOdedur/Show/Show_WK_ExerciseExam.h"
#include "DivozOdedur/Show/Show_WK_KeyToExercise.h"
#include "DivozOdedur/Show/Show_WK_PatRegister.h"
#include "DivozOdedur/Show/Show_WK_Print.h"
#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Show/Show_Loading.h"

#include <utility>

namespace {
using V = Var_DivozOdedur;
}

// Passed to FunHost as the events to route; a name added here also needs its branch in FunOpen,
// which ignores names it does not know.
const QStringList Show_WK_Detail::Doors = {
    FaceEvent::FunExit,          FaceEvent::FunHandlePat,       FaceEvent::FunShowPatExam,
    FaceEvent::FunShowExerciseExam, FaceEvent::FunShowPatRegister, FaceEvent::FunShowPrint,
    FaceEvent::FunStartKeyToExercise,
};

Show_WK_Detail::Show_WK_Detail(RemoveFunction removePrevious, QObject *parent)
    : ScreenController(std::move(removePrevious), parent)
{
    // Put up before the request is made, because an immediate answer takes it down again; in the
    // other order it would stay up over the loaded overview.
    Show_Loading::FunShow(QStringLiteral("加载razo数据..."));
    // Loaded already, this answers before the constructor returns.
    new Net_WK_Detail(FunGuarded([this] { FunShowDetail(); }), FunGuarded([this] { FunFailure(); }), this);
}

void Show_WK_Detail::FunShowDetail()
{
    Show_Loading::FunRemove();
    sprite_Detail = new Face_WK_Detail;
    FunHost(sprite_Detail.data(), Doors);
}

void Show_WK_Detail::FunFailure()
{
    // The screen left stays on show and in use, without a message.
    Show_Loading::FunRemove();
    // This controller goes without having hosted a view.
    deleteLater();
}

void Show_WK_Detail::FunOpen(const QString &door)
{
    // While a batch loads under the overlay the overview takes no second order.
    if (Show_Loading::isShown())
        return;
    if (door == FaceEvent::FunExit) {
        // With no way back stored, the exit event does nothing and the overview stays.
        if (V::fun_Exit_Face)
            V::fun_Exit_Face(FunGuardedRemove());
    } else if (door == FaceEvent::FunShowPatExam) {
        FunShowPatExam();
    } else if (door == FaceEvent::FunShowExerciseExam) {
        FunShowExerciseExam();
    } else if (door == FaceEvent::FunStartKeyToExercise) {
        // Marks a one-key run: RedoController::FunExit then goes on to the next entry after a
        // finished batch instead of returning here.
        V::Key_HasStart = 1;
        new Show_WK_KeyToExercise(FunGuardedRemove(), parent());
    } else if (door == FaceEvent::FunShowPatRegister) {
        // A capture run starts empty; the overview stays in use until the
        // flow's first screen is up.
        V::WK_UnHandlePat_Num = 0;
        V::WK_UnHandlePat_Picture.clear();
        V::WK_UnHandlePat_Gestures.clear();
        new Show_WK_PatRegister(FunGuardedRemove(), parent());
    } else if (door == FaceEvent::FunHandlePat) {
        FunHandlePat();
    } else if (door == FaceEvent::FunShowPrint) {
        new Show_WK_Print(FunGuardedRemove(), parent());
    }
}

void Show_WK_Detail::FunHandlePat()
{
    Show_Loading::FunShow(QStringLiteral("获取处理数据..."));
    new Net_WK_GetHandlePat(FunGuarded([this] {
                                Show_Loading::FunRemove();
                                // Nothing is left to register: the screen would
                                // have no picture to show.
                                if (V::WK_HandlePat_Num <= 0)
                                    return;
                                new Show_WK_ExamHandle(FunGuardedRemove(), parent());
                            }),
                            FunGuarded([this] { FunFetchFailed(); }), this);
}

void Show_WK_Detail::FunShowPatExam()
{
    Show_Loading::FunShow(QStringLiteral("获取题目..."));
    // The success callback needs the request, which does not exist yet when the callback is made.
    // The shared holder is filled once the constructor returns, and its QPointer turns null if the
    // request is deleted, in which case no redo starts.
    auto fetch = std::make_shared<QPointer<Net_WK_PatExam>>();
    *fetch = new Net_WK_PatExam(
        V::WK_Pat_ShowSubject, Var_Basic::Set_Exam_DoNum, V::WK_DoPassExam,
        FunGuarded([this, fetch] {
            Show_Loading::FunRemove();
            if (!*fetch)
                return;
            // A redo opened directly is no part of a one-key run, so leaving it leads back to the
            // overview even if an earlier run left the flag at 1.
            V::Key_HasStart = 0;
            RedoStart::FunStart((*fetch)->FunBatch(), FunGuardedRemove(), parent());
        }),
        FunGuarded([this] { FunFetchFailed(); }), this);
}

void Show_WK_Detail::FunShowExerciseExam()
{
    Show_Loading::FunShow(QStringLiteral("获取题目..."));
    // Same holder as in FunShowPatExam, for the same reason.
    auto fetch = std::make_shared<QPointer<Net_WK_ExerciseExam>>();
    *fetch = new Net_WK_ExerciseExam(
        V::WK_Exercise_NowShow, V::WK_DoPassExam,
        FunGuarded([this, fetch] {
            Show_Loading::FunRemove();
            if (!*fetch)
                return;
            V::Key_HasStart = 0;
            // The items are handed over before the screen is built, as Show_WK_ExerciseExam takes
            // them as loaded and starts its runner in the constructor.
            Net_WK_ExerciseExam::FunHandOver((*fetch)->FunBatch());
            new Show_WK_ExerciseExam(FunGuardedRemove(), parent());
        }),
        FunGuarded([this] { FunFetchFailed(); }), this);
}

// Shared by the three fetches. Taking the overlay down is also what lets FunOpen accept events
// again.
void Show_WK_Detail::FunFetchFailed()
{
    // The overview stays on show and in use, without a message.
    Show_Loading::FunRemove();
}
