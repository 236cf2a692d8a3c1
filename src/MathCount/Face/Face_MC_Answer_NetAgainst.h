#pragma once

#include "MathCount/AgainstResultData.h"
#include "MathCount/AnswerJudge.h"
#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class ClockTimer;
class Face_MC_Answer_Against_Over;
class Face_MC_HandWriting;
class Face_Tips;

// The match against a recorded opponent ("mc_Answer_NetAgainst"): the
// pupil picks one of the first four opponents in Var_MathCount while the
// drill type's problems load, starts the clock on the start cover and
// answers the problems one at a time on the digit pad, judged in the
// background. Twenty markers fill at the opponent's recorded pace. The end of
// a run writes obj_Result_Data and lays the result screen over the match;
// closing it dispatches "FunUpData", then either "FunExit" or a new run
// against the same opponent. The back arrow and the back key dispatch
// "FunExit" at any time outside the result screen; such a run is not
// recorded.
class Face_MC_Answer_NetAgainst : public SymbolScreen, public AnswerJudge::Owner
{
    Q_OBJECT
public:
    static constexpr int MarkerNum = 20;
    static constexpr int ChooseNum = 4;
    static constexpr int TickMs = 100;
    static constexpr int ProblemSize = 60;
    static constexpr int RightMark = 1;
    static constexpr int WrongMark = 2;
    static constexpr int VersusKind = 2;

    static constexpr const char *EmptySetTips = "没有可以做的题目，点击确定退出。";

    explicit Face_MC_Answer_NetAgainst(DisplayObject *parent = nullptr);
    ~Face_MC_Answer_NetAgainst() override;

    // --- the screen's rules, apart from the screen ---------------------------
    // When the opponent counts as having answered problem i, in seconds:
    // (i + 1) twentieths of the recorded time, for each of the N problems.
    static QList<double> FunAgainstTimes(int examNum, int useTimeSeconds);
    // The frame of each of the twenty markers after `elapsedMs`: 2 once the
    // opponent's time for that problem has passed, else 1.
    static QList<int> FunMarkerFrames(const QList<double> &againstTimes, qint64 elapsedMs);
    // The size of a text fitted to a field: 60, or smaller in proportion when
    // its width at 60 and 10 do not fit.
    static int FunFitSize(double widthAt60, double fieldWidth);

    void FunShow();
    void FunRemove();

    int int_HasGet_Exam = 0;
    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Problem;
    QStringList arr_Exam_Answer;
    QList<int> arr_Exam_Result; // 0 not judged, 1 right, 2 wrong
    QList<QImage> arr_Exam_Picture;
    QList<double> arr_Against_Time; // seconds
    int int_Now_Exam = 0;
    quint32 int_All_UseTime = 0; // clock reading at the start
    int int_All_TimeNum = 0;     // milliseconds at the last tick
    int int_User_UseTime = 0;    // seconds
    int int_HasOver = 0;
    int int_Challenge_Result = 0;
    std::shared_ptr<AgainstResultData> obj_Result_Data = std::make_shared<AgainstResultData>();
    ClockTimer *timer_Minute = nullptr;

    QPointer<Face_MC_HandWriting> sprite_HandWriting;
    QPointer<Face_MC_Answer_Against_Over> sprite_AgainstOver;
    QPointer<Face_Tips> sprite_Tips;
    AnswerJudge *judge() const { return m_judge; }

    // --- AnswerJudge::Owner --------------------------------------------------
    QString judgeAnswer(int exam) const override;
    int judgeExamNum() const override { return int_Exam_Num; }
    int judgeNowExam() const override { return int_Now_Exam; }
    void judgeSetNowExam(int exam) override { int_Now_Exam = exam; }
    bool judgeHasOver() const override { return int_HasOver == 1; }
    void judgeSetResult(int exam, int mark) override;
    void FunShowExam() override;
    void FunAnswerOver() override;

    // The controls, public so that a test can press them without a pointer.
    void ChooseBtn(int slot);
    void StartBtn();
    void NextBtn();
    void UpBtn();
    void NoBtn();
    void LoseBtn();

private:
    void FunShowFaceLayout();
    void FunShowChooser();
    void FunWireButtons();
    void FunWireStepButton(const QString &path, void (Face_MC_Answer_NetAgainst::*handler)());
    void FunGetExam();
    void FunExamArrived(bool ok);
    void FunShowEmptyTips();
    void FunAssRun();
    void FunChoose(int slot);
    void FunTick();
    void FunShowClock();
    void FunShowMarkers();
    void FunResetMarkers(bool visibility);
    void FunNextExam();
    void FunFillText(const QString &path, const QString &text);
    bool FunTakesAnswers() const;
    void FunShowOver(bool complete);
    void FunCloseOver(bool again);
    void FunAnswerAgain();
    void FunExit();

    AnswerJudge *m_judge = nullptr;
    int m_chosen = -1;      // a choice waiting for the problems
    bool m_hasChosen = false;
    bool m_running = false; // between the start and the end of a run
    bool m_shown = false;
    bool m_removed = false;
};
