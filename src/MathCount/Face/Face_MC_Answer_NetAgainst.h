#pragma once

#include "MathCount/AgainstResultData.h"
#include "MathCount/Face/PadAnswerScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Face_MC_Answer_Against_Over;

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
class Face_MC_Answer_NetAgainst : public PadAnswerScreen
{
    Q_OBJECT
public:
    static constexpr int MarkerNum = 20;
    static constexpr int ChooseNum = 4;
    static constexpr int ProblemSize = 60;
    static constexpr int VersusKind = 2;

    explicit Face_MC_Answer_NetAgainst(DisplayObject *parent = nullptr);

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

    // Besides the shared lists (arr_Exam_Result: 0 not judged, 1 right, 2 wrong)
    int int_HasGet_Exam = 0;
    QList<QImage> arr_Exam_Picture;
    QList<double> arr_Against_Time; // seconds
    int int_User_UseTime = 0;    // seconds
    int int_Challenge_Result = 0;
    std::shared_ptr<AgainstResultData> obj_Result_Data = std::make_shared<AgainstResultData>();

    QPointer<Face_MC_Answer_Against_Over> sprite_AgainstOver;

    // --- AnswerJudge::Owner --------------------------------------------------
    void FunShowExam() override;
    void FunAnswerOver() override;

    // The controls, public so that a test can press them without a pointer.
    void ChooseBtn(int slot);
    void StartBtn();
    void UpBtn();
    void LoseBtn();

protected:
    bool FunTakesAnswers() const override;
    void FunKeepAnswer(int exam, const QImage &picture) override;
    void FunTick() override;

private:
    void FunShowFaceLayout();
    void FunShowChooser();
    void FunWireButtons();
    void FunGetExam();
    void FunExamArrived(bool ok);
    void FunAssRun();
    void FunChoose(int slot);
    void FunShowMarkers();
    void FunResetMarkers(bool visibility);
    void FunFillText(const QString &path, const QString &text);
    void FunShowOver(bool complete);
    void FunCloseOver(bool again);
    void FunAnswerAgain();

    int m_chosen = -1;      // a choice waiting for the problems
    bool m_hasChosen = false;
    bool m_running = false; // between the start and the end of a run
};
