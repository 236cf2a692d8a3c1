#pragma once

#include "MathCount/AgainstResultData.h"
#include "MathCount/AnswerJudge.h"
#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class ClockTimer;
class Face_MC_Answer_Against_Over;
class Face_MC_HandWriting_Against;
class Face_Tips;
class MovieClip;

// The local duel ("mc_Answer_Against"): two players on one device race
// through the same problems of the drill type in Var_MathCount, in one
// random order, the near player on the lower half and the opponent on the
// upper half, turned by 180 degrees. Each half has its own duel pad and its
// own judge; the players never wait for each other.
//
// A run ends once: when the last judgement of both players has come back,
// or at a give-up. Judgements still out then are dropped, so a late one
// neither finishes a player nor opens a second result. The record goes up
// ("FunUpData") when the result screen closes after a full run, at once
// after a give-up; "FunExit" leaves.
class Face_MC_Answer_Against : public SymbolScreen
{
    Q_OBJECT
public:
    enum Player { User = 0, Against = 1 };

    static constexpr int TickMs = 100;
    static constexpr int ProblemSize = 60;
    static constexpr int CountdownStartFrame = 53;
    static constexpr int RightMark = 1;
    static constexpr int WrongMark = 2;
    static constexpr double PadBand = 150; // between the centre line and a pad window

    static constexpr const char *EmptySetTips = "没有可以做的题目，点击确定退出。";
    static constexpr const char *LoadingText = "加载题目数据...";
    static constexpr const char *ExitTips = "确定退出本次练习？";

    explicit Face_MC_Answer_Against(DisplayObject *parent = nullptr);
    ~Face_MC_Answer_Against() override;

    // 60, or smaller in proportion when its width at 60 and 10 pass the field.
    static int FunProblemSize(double widthAt60, double fieldWidth);

    void FunShow();
    void FunRemove();

    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Problem;
    QStringList arr_Exam_Answer;
    QList<int> arr_Exam_UserResult;
    QList<int> arr_Exam_AgainstResult;
    QList<QImage> arr_Exam_UserPicture;
    QList<QImage> arr_Exam_AgainstPicture;
    int int_Now_UserExam = 0;
    int int_Now_AgainstExam = 0;
    int int_User_UseTime = 0;
    int int_Against_UseTime = 0;
    quint32 int_All_UseTime = 0;
    int int_All_TimeNum = 0;
    int int_Against_Type = 0;
    const QStringList arr_Against_Name{QStringLiteral("男同学"), QStringLiteral("女同学"), QStringLiteral("爸爸"),
                                       QStringLiteral("妈妈")};
    int int_HasGet_Exam = 0;
    int int_HasOver = 0;
    int int_Challenge_Result = 0;
    std::shared_ptr<AgainstResultData> obj_Result_Data = std::make_shared<AgainstResultData>();
    ClockTimer *timer_Minute = nullptr;

    QPointer<Face_MC_HandWriting_Against> sprite_UserHandWriting;
    QPointer<Face_MC_HandWriting_Against> sprite_AgainstHandWriting;
    QPointer<Face_MC_Answer_Against_Over> sprite_AnswerOver;
    QPointer<Face_Tips> sprite_Tips;

    Face_MC_HandWriting_Against *pad(int player) const;
    AnswerJudge *judge(int player) const;
    bool FunHasFinished(int player) const { return m_finished.at(side(player)); }
    int FunNowExam(int player) const { return player == Against ? int_Now_AgainstExam : int_Now_UserExam; }

    // The controls, public so that a test can press them without a pointer.
    void ChooseBtn(int kind);
    void StartBtn(int player);
    void NextBtn(int player);
    void UpBtn(int player);
    void NoBtn(int player);
    void LoseBtn(int player);
    void VsBtn();
    // "FunStart" of the far half's countdown clip: the run begins.
    void FunStart();

private:
    class Side;

    static int side(int player) { return player == Against ? 1 : 0; }
    QString half(int player) const;
    DisplayObject *halfPart(int player, const QString &name) const;
    int &nowExam(int player) { return player == Against ? int_Now_AgainstExam : int_Now_UserExam; }
    QList<int> &marks(int player) { return player == Against ? arr_Exam_AgainstResult : arr_Exam_UserResult; }
    QList<QImage> &pictures(int player) { return player == Against ? arr_Exam_AgainstPicture : arr_Exam_UserPicture; }

    void FunShowFaceLayout();
    void FunBuildPads();
    void FunWireButtons();
    void FunWireStepButton(int player, const QString &name, void (Face_MC_Answer_Against::*handler)(int));
    void FunGetExam();
    void FunExamReady();
    void FunExamFailed();
    void FunAssRun();
    void FunShowExam(int player);
    void FunPadComplete(int player);
    void FunTryCountdown();
    void FunCountdown();
    void FunTick();
    void FunPlayerOver(int player);
    void FunShowAnswerOver(int form);
    void FunCloseAnswerOver(bool again);
    void FunAnswerAgain();
    void FunCloseTips();
    void FunExit();
    bool FunTakesAnswers(int player) const;
    void FunSetMark(int player, int exam, int mark);

    std::array<std::unique_ptr<Side>, 2> m_sides;
    std::array<AnswerJudge *, 2> m_judges{};
    std::array<bool, 2> m_finished{};
    bool m_running = false;     // from "FunStart" to the end of the run
    bool m_givenUp = false;     // the run on show ended by a give-up
    bool m_waitingExam = false; // both ready, under the loading overlay
    bool m_noProblems = false;  // the fetch failed or brought none
    bool m_shown = false;
    bool m_removed = false;
};
