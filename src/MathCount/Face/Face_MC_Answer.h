#pragma once

#include "MathCount/AnswerJudge.h"
#include "MathCount/MathAnswerOverData.h"
#include "Public/Face/SymbolScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class ClockTimer;
class Face_MC_Answer_Over;
class Face_MC_Explain;
class Face_MC_HandWriting;
class Face_Tips;
class MovieClip;

// The practice run's answering screen ("mc_Answer"): the problem set in
// Var_MathCount, one problem at a time in a strip of three (the one before
// with the pupil's answer picture in its blank, the one on show, the one
// after), answered on the digit pad below and judged in the background by
// AnswerJudge, whose owner it is. A drill type with a loaded intro movie
// opens on its intro panel; the start cover then starts the clock, which runs
// only while a problem is on show.
//
// When the last problem's judgement completes the report card opens, once.
// Its OK hands the marks back by problem id into arr_Exam_Result and
// dispatches "FunUpData", then "FunExit"; the back arrow and the back key
// dispatch "FunExit" at any time before. A set without problems says so and
// dispatches "FunExit" when the tip is closed.
class Face_MC_Answer : public SymbolScreen, public AnswerJudge::Owner
{
    Q_OBJECT
public:
    static constexpr double TopBand = 180;
    static constexpr double SlotGap = 130;
    static constexpr int ProblemSize = 110;
    static constexpr int StripSize = 40;
    static constexpr double PictureHeight = 50;
    static constexpr double ClearButtonBelowBox = 55;
    static constexpr double StartPanelBelow = 200;
    static constexpr double ExplainAreaTop = 80;
    static constexpr double ExplainAreaLess = 230;
    static constexpr double ExplainButtonFromBottom = 75;
    static constexpr int TickMs = 100;
    static constexpr int RightMark = 1;
    static constexpr int WrongMark = 2;

    static constexpr const char *EmptySetTips = "没有可以做的题目，点击确定退出。";

    explicit Face_MC_Answer(DisplayObject *parent = nullptr);
    ~Face_MC_Answer() override;

    // --- the screen's rules, apart from the screen ---------------------------
    // The size of the problem on show: 110, or smaller in proportion when
    // its width at 110 and 10 do not fit the field.
    static int FunProblemSize(double widthAt110, double fieldWidth);
    // Ideographic spaces standing for an answer picture `pictureWidth` wide
    // at the strip's height; two without a picture.
    static int FunBlankCount(double pictureWidth, bool hasPicture);
    // The text with its first "?" turned into `blanks` ideographic spaces; a
    // text without "?" stays whole.
    static QString FunBlankText(const QString &problem, int blanks);
    // The card's marks, one per row with the row's problem id, written back
    // to the problems carrying those ids. Rows of equal ids meet their
    // problems in the card's row order (rowOrder: problem indices as the
    // card lists them); a row whose id no problem carries changes nothing.
    static QList<int> FunResultsFromRows(const QList<int> &examIds, const QList<int> &results,
                                         const QList<int> &rowOrder, const QList<int> &showIds,
                                         const QList<int> &showTypes);
    // Minutes and seconds as the four clock digits: tens and units of the
    // minutes (the tens wrapping past 99 minutes), tens and units of the seconds.
    static QList<int> FunClockDigits(qint64 milliseconds);

    void FunShow();
    void FunRemove();

    // From the problem set
    int int_Exam_Num = 0;
    QString str_Exam_Title;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Problem;
    QStringList arr_Exam_Answer;
    QList<int> arr_Exam_Result;      // 1 right, 2 wrong
    QList<int> arr_Exam_UseTime;     // milliseconds, by problem
    QList<QImage> arr_Exam_AnswerPicture;

    int int_Now_Exam = 0;
    quint32 int_All_UseTime = 0;     // clock reading at the start
    int int_All_TimeNum = 0;         // milliseconds of the run at the last tick
    quint32 int_Exam_UseTime = 0;    // clock reading when the problem showed
    int int_Exam_TimeNum = 0;        // milliseconds on the problem at the last tick
    int int_HasOver = 0;
    ClockTimer *timer_Minute = nullptr;

    QPointer<Face_MC_HandWriting> sprite_HandWriting;
    QPointer<Face_MC_Explain> sprite_Explain;
    QPointer<Ass_Move> move_Explain;
    QPointer<Face_MC_Answer_Over> sprite_AnswerOver;
    QPointer<Face_Tips> sprite_Tips;
    AnswerJudge *judge() const { return m_judge; }

    // The record the card gets when the run ends.
    MathAnswerOverData FunAssOverData() const;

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
    void StartBtn();
    void ExplainStartBtn();
    void NextBtn();
    void UpBtn();
    void NoBtn();

private:
    void FunAssStart();
    void FunShowFaceLayout();
    void FunWireButtons();
    void FunWireStepButton(const QString &path, void (Face_MC_Answer::*handler)());
    void FunShowEmptyTips();
    void FunShowExplain();
    void FunCloseExplain();
    void FunShowProblem();
    void FunFillSlot(const QString &slot, const QString &text, int size);
    void FunShowUpPicture(const QString &problem, const QImage &picture, int blanks);
    void FunRemoveExam();
    void FunTick();
    void FunShowClock();
    void FunShowTitle();
    void FunNextExam();
    void FunCardUpData();
    void FunCardExit();
    void FunExit();
    bool FunTakesAnswers() const;

    AnswerJudge *m_judge = nullptr;
    QPointer<DisplayObject> m_upPicture;
    // The card's row order, as the card derives it from the record.
    QList<int> m_rowOrder;
    bool m_shown = false;
    bool m_removed = false;
};
