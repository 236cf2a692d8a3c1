/*
 * Runs a screen whose problems are answered on a handwriting pad. FunBuildPad places the pad and
 * listens to it; an answer is handed in either by the pad's FunNextExam event or by NextBtn. Both
 * paths copy the digits, keep a picture, clear the pad and pass the digits to m_judge. judgeAnswer
 * supplies the expected answer and judgeSetResult stores the mark.
 */
#include "MathCount/Face/PadAnswerScreen.h"

#include "MathCount/Face/Face_MC_HandWriting.h"
#include "MathCount/Face/StepButton.h"
#include "Platform/Clock.h"
#include "Platform/MovieClip.h"
#include "Public/Ass/ViewKit.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Tips.h"

#include <algorithm>

namespace {
const QString NextButton = QStringLiteral("mc_NextBtn");
// Same order as the digits from FunClockDigits, since FunShowClock pairs them by index.
const QStringList ClockDigits = {QStringLiteral("mc_Message.mc_Time.mc_Minute1"),
                                 QStringLiteral("mc_Message.mc_Time.mc_Minute2"),
                                 QStringLiteral("mc_Message.mc_Time.mc_Second1"),
                                 QStringLiteral("mc_Message.mc_Time.mc_Second2")};
} // namespace

PadAnswerScreen::PadAnswerScreen(DisplayObject *parent)
    : SymbolScreen(parent)
{
    timer_Minute = new ClockTimer(TickMs, true, this);
    connect(timer_Minute, &ClockTimer::timeout, this, [this] { FunTick(); });
    m_judge = new AnswerJudge(this, this);
}

PadAnswerScreen::~PadAnswerScreen()
{
    // The judge must not outlive its owner's state, even for a moment.
    m_judge->FunRemove();
}

// 754000 ms is 754 seconds, or 12 minutes and 34 seconds, and gives 1, 2, 3, 4. Negative time
// shows as zero, and the minutes wrap at 100.
QList<int> PadAnswerScreen::FunClockDigits(qint64 milliseconds)
{
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    const qint64 minutes = seconds / 60;
    return {int(minutes / 10 % 10), int(minutes % 10), int(seconds % 60 / 10), int(seconds % 10)};
}

// --- building ---------------------------------------------------------------

void PadAnswerScreen::FunBuildPad(const QString &holderPath)
{
    DisplayObject *holder = part(holderPath);
    if (!holder)
        return;
    auto *pad = new Face_MC_HandWriting;
    sprite_HandWriting = pad;
    holder->addChild(pad);
    pad->FunShow();
    // Both listeners are registered with this screen as owner, which lets FunTakeDownPad remove
    // them in one call.
    pad->addEventListener(FaceEvent::FunNextExam, [this](Event &) { FunNextExam(); }, this);
    pad->addEventListener(FaceEvent::FunShowNextBtn, [this](Event &) {
        // Asked again when the event arrives, because answering may have ended during the pad's
        // wait.
        if (DisplayObject *next = part(NextButton); next && FunTakesAnswers())
            next->setVisible(true);
    }, this);
}

void PadAnswerScreen::FunWireStepButton(const QString &path, std::function<void()> onClick)
{
    StepButton::wire(part<MovieClip>(path), this, std::move(onClick));
}

void PadAnswerScreen::FunShowEmptyTips()
{
    if (sprite_Tips)
        return;
    // Passed for both callbacks of the box, so either one takes it down and leaves the screen.
    const auto close = [this] {
        ViewKit::FunTakeDown(sprite_Tips, this);
        holdBackKey([this] { FunExit(); });
        FunExit();
    };
    sprite_Tips = ViewKit::FunOpenTips(this, {QString::fromUtf8(EmptySetTips), 1, {QStringLiteral("确定")}}, close,
                                       close);
}

void PadAnswerScreen::FunShowClock()
{
    const QList<int> digits = FunClockDigits(int_All_TimeNum);
    for (int i = 0; i < ClockDigits.size(); ++i) {
        // Frames count from 1, so digit 0 is on frame 1 and digit 9 on frame 10.
        if (auto *clip = part<MovieClip>(ClockDigits.at(i)))
            clip->gotoAndStop(digits.value(i) + 1);
    }
}

// --- answering --------------------------------------------------------------

void PadAnswerScreen::FunNextExam()
{
    Face_MC_HandWriting *pad = sprite_HandWriting;
    if (!pad)
        return;
    // After the last hand-in no problem takes an answer.
    if (!FunTakesAnswers()) {
        pad->FunRemoveGestures();
        return;
    }
    // Taken before FunLeaveExam runs, so the picture is filed under the problem it was written
    // for.
    const int k = int_Now_Exam;
    FunLeaveExam();
    pad->FunCutGesturesPicture();
    const int count = pad->int_Write_NumberNum;
    // Copies, because the clearing below gives the pad new, empty lists before the judge reads the
    // digits.
    const QList<StrokeList> digits = pad->arr_Write_NumberGestures;
    const QList<double> minX = pad->arr_Write_NumberMinX;
    FunKeepAnswer(k, pad->bitmap_Answer_Picture);
    pad->FunRemoveGestures();
    // Unlike NextBtn, this path passes no problem number and does not move int_Now_Exam on itself.
    m_judge->FunJugeAnswerResult(count, digits, minX);
}

void PadAnswerScreen::NextBtn()
{
    Face_MC_HandWriting *pad = sprite_HandWriting;
    if (!pad || !FunTakesAnswers())
        return;
    const int k = int_Now_Exam;
    FunLeaveExam();
    QImage picture;
    // Nothing written: no picture to cut.
    if (pad->num_Cut_Max_X >= pad->num_Cut_Min_X) {
        pad->FunCutGesturesPicture();
        picture = pad->bitmap_Answer_Picture;
    }
    const int count = pad->int_Write_NumberNum;
    const QList<StrokeList> digits = pad->arr_Write_NumberGestures;
    FunKeepAnswer(k, picture);
    // Judged even when nothing was written; the count is then 0.
    m_judge->FunJugeWritingAnswerResult(k, count, digits);
    // Clearing also stops the pad's waits, so the old strokes cannot be handed in for the next
    // problem.
    pad->FunRemoveGestures();
    // With 10 problems, leaving number 9 makes this 10, and no further problem is shown.
    int_Now_Exam = k + 1;
    if (DisplayObject *next = part(NextButton))
        next->setVisible(false);
    if (int_Now_Exam < int_Exam_Num)
        FunShowExam();
}

void PadAnswerScreen::NoBtn()
{
    // Taps without movement are counted too, so a lone dot can be cleared.
    if (sprite_HandWriting && sprite_HandWriting->int_Gestures_Num > 0)
        sprite_HandWriting->FunRemoveGestures();
}

QString PadAnswerScreen::judgeAnswer(int exam) const
{
    return arr_Exam_Answer.value(exam);
}

// Marks that come after the end or for a number outside the list are dropped, and whatever is not
// RightMark is stored as WrongMark.
void PadAnswerScreen::judgeSetResult(int exam, int mark)
{
    if (int_HasOver == 1 || exam < 0 || exam >= arr_Exam_Result.size())
        return;
    arr_Exam_Result[exam] = mark == RightMark ? RightMark : WrongMark;
}

// --- leaving ----------------------------------------------------------------

void PadAnswerScreen::FunExit()
{
    if (m_removed)
        return;
    dispatchEvent(FaceEvent::FunExit);
}

void PadAnswerScreen::FunTakeDownPad()
{
    Face_MC_HandWriting *pad = sprite_HandWriting;
    if (!pad)
        return;
    // Cleared first, so a handler running during the removal finds no pad and a second call does
    // nothing.
    sprite_HandWriting = nullptr;
    pad->removeEventListeners(this);
    pad->FunRemove();
    pad->destroyLater();
}
