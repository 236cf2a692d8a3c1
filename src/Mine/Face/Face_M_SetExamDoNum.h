#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QPointer>

class MovieClip;

// The practice settings ("m_SetExamDoNum"): five choices of questions per
// run, the current one marked by the clip's frame. A tap on another choice
// changes Set_Exam_DoNum at once and stores it in the background. Raises
// "FunExit" to leave.
class Face_M_SetExamDoNum : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr int ChoiceCount = 5;
    // The frame that marks no choice.
    static constexpr int NoChoiceFrame = 1;

    explicit Face_M_SetExamDoNum(DisplayObject *parent = nullptr);

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();

    // Choice index (0 to 4) to its number: 10, 15, 20, 25, 30.
    static int FunChoiceNum(int index);
    // The frame that marks a number: number / 5 from 10 to 34, which marks
    // the largest choice not above it; any other number marks none.
    static int FunFrame(int num);

    QPointer<MovieClip> mc_ExamDoNum;

private:
    void FunChoose(int index);
};
