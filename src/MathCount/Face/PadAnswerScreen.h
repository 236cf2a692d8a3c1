#pragma once

#include "MathCount/AnswerJudge.h"
#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class ClockTimer;
class Face_MC_HandWriting;
class Face_Tips;

// The answering flow of an arithmetic screen with one digit pad: the
// problems go one at a time, a completed writing or the next button hands
// the answer to the screen's AnswerJudge, the clear button wipes the pad,
// and the clock shows the run's minutes and seconds. The screen itself
// decides when answers are taken, what the problem on show does while its
// answer goes in, and what is kept of each answer.
class PadAnswerScreen : public SymbolScreen, public AnswerJudge::Owner
{
    Q_OBJECT
public:
    static constexpr int TickMs = 100;
    static constexpr int RightMark = 1;
    static constexpr int WrongMark = 2;

    static constexpr const char *EmptySetTips = "没有可以做的题目，点击确定退出。";

    ~PadAnswerScreen() override;

    // Minutes and seconds as the four clock digits: tens and units of the
    // minutes (the tens wrapping past 99 minutes), tens and units of the seconds.
    static QList<int> FunClockDigits(qint64 milliseconds);

    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Problem;
    QStringList arr_Exam_Answer;
    QList<int> arr_Exam_Result;
    int int_Now_Exam = 0;
    quint32 int_All_UseTime = 0; // clock reading at the start
    int int_All_TimeNum = 0;     // milliseconds of the run at the last tick
    int int_HasOver = 0;
    ClockTimer *timer_Minute = nullptr;

    QPointer<Face_MC_HandWriting> sprite_HandWriting;
    QPointer<Face_Tips> sprite_Tips;
    AnswerJudge *judge() const { return m_judge; }

    // --- AnswerJudge::Owner --------------------------------------------------
    QString judgeAnswer(int exam) const override;
    int judgeExamNum() const override { return int_Exam_Num; }
    int judgeNowExam() const override { return int_Now_Exam; }
    void judgeSetNowExam(int exam) override { int_Now_Exam = exam; }
    bool judgeHasOver() const override { return int_HasOver == 1; }
    void judgeSetResult(int exam, int mark) override;

    // The controls, public so that a test can press them without a pointer.
    void NextBtn();
    void NoBtn();

protected:
    explicit PadAnswerScreen(DisplayObject *parent = nullptr);

    // Whether the problem on show takes an answer now.
    virtual bool FunTakesAnswers() const = 0;
    // The problem on show gives way while its answer goes in.
    virtual void FunLeaveExam() {}
    // What is kept of the answer to `exam`: its picture, null when nothing
    // was written.
    virtual void FunKeepAnswer(int exam, const QImage &picture) = 0;
    virtual void FunTick() = 0;

    // The pad in the holder at `holderPath`, its completed writing handed in.
    void FunBuildPad(const QString &holderPath);
    void FunWireStepButton(const QString &path, std::function<void()> onClick);
    void FunShowEmptyTips();
    void FunShowClock();
    void FunTakeDownPad();
    void FunExit();

    AnswerJudge *m_judge = nullptr;
    bool m_shown = false;
    bool m_removed = false;

private:
    void FunNextExam();
};
