/*
 * Lets the pupil pick how many questions a practice run has. The choice lives in
 * Var_Basic::Set_Exam_DoNum; FunShow marks it through the clip's frame, and FunChoose changes the
 * value, the mark and the stored setting in that order. The view keeps no copy of the number.
 */
#include "Mine/Face/Face_M_SetExamDoNum.h"

#include "Mine/Net/Net_M_SetExamDoNum.h"
#include "Platform/MovieClip.h"
#include "Platform/SimpleButton.h"
#include "Public/Face/FaceEvent.h"
#include "Public/Face/Face_Top.h"
#include "Public/Var/Var_Basic.h"

namespace {

constexpr int FirstNum = 10;
constexpr int NumStep = 5;
// Above this a number no longer falls on the largest choice (30).
constexpr int LastMarkedNum = 34;

} // namespace

Face_M_SetExamDoNum::Face_M_SetExamDoNum(DisplayObject *parent)
    : SymbolScreen(parent)
{
}

int Face_M_SetExamDoNum::FunChoiceNum(int index)
{
    return FirstNum + NumStep * index;
}

int Face_M_SetExamDoNum::FunFrame(int num)
{
    if (num < FirstNum || num > LastMarkedNum)
        return NoChoiceFrame;
    // Whole division: 10 gives frame 2, 22 gives 4 (the mark of 20) and 34 gives 6 (the mark of
    // 30). Frame 1 stays free for no choice.
    return num / NumStep;
}

void Face_M_SetExamDoNum::FunShow()
{
    holdBackKey([this] { dispatchEvent(FaceEvent::FunExit); });
    buildScreen(QStringLiteral("m_SetExamDoNum"));
    layFormBackdrop();
    showTopBar({QStringLiteral("设置"), TopBarOptions::BackArrow, QString()},
               [this] { dispatchEvent(FaceEvent::FunExit); });
    mc_ExamDoNum = part<MovieClip>(QStringLiteral("mc_ExamDoNum"));
    if (!mc_ExamDoNum)
        return;
    mc_ExamDoNum->gotoAndStop(FunFrame(Var_Basic::Set_Exam_DoNum));
    for (int i = 0; i < ChoiceCount; ++i) {
        if (auto *choice = part<SimpleButton>(QStringLiteral("mc_ExamDoNum.btn_Num%1").arg(i)))
            choice->addEventListener(EventType::Click, [this, i](Event &) { FunChoose(i); }, this);
    }
}

void Face_M_SetExamDoNum::FunRemove()
{
    // Without a screen there are no listeners to remove.
    if (!screen())
        return;
    for (int i = 0; i < ChoiceCount && mc_ExamDoNum; ++i) {
        if (auto *choice = mc_ExamDoNum->child<SimpleButton>(QStringLiteral("btn_Num%1").arg(i)))
            choice->removeEventListeners(this);
    }
    mc_ExamDoNum = nullptr;
    takeDownScreen();
}

void Face_M_SetExamDoNum::FunChoose(int index)
{
    const int num = FunChoiceNum(index);
    // A tap on the current choice sends no request.
    if (num == Var_Basic::Set_Exam_DoNum)
        return;
    // Must be set before the request, which is handed no number itself.
    Var_Basic::Set_Exam_DoNum = num;
    if (mc_ExamDoNum)
        mc_ExamDoNum->gotoAndStop(FunFrame(num));
    new Net_M_SetExamDoNum;
}
