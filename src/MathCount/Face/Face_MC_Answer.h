#pragma once

#include "MathCount/Face/PadAnswerScreen.h"
#include "MathCount/MathAnswerOverData.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;
class Face_MC_Answer_Over;
class Face_MC_Explain;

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
class Face_MC_Answer : public PadAnswerScreen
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

    explicit Face_MC_Answer(DisplayObject *parent = nullptr);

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

    void FunShow();
    void FunRemove();

    // From the problem set, besides the shared lists (arr_Exam_Result: 1
    // right, 2 wrong)
    QString str_Exam_Title;
    QList<int> arr_Exam_UseTime;     // milliseconds, by problem
    QList<QImage> arr_Exam_AnswerPicture;

    quint32 int_Exam_UseTime = 0;    // clock reading when the problem showed
    int int_Exam_TimeNum = 0;        // milliseconds on the problem at the last tick

    QPointer<Face_MC_Explain> sprite_Explain;
    QPointer<Ass_Move> move_Explain;
    QPointer<Face_MC_Answer_Over> sprite_AnswerOver;

    // The record the card gets when the run ends.
    MathAnswerOverData FunAssOverData() const;

    // --- AnswerJudge::Owner --------------------------------------------------
    void FunShowExam() override;
    void FunAnswerOver() override;

    // The controls, public so that a test can press them without a pointer.
    void StartBtn();
    void ExplainStartBtn();
    void UpBtn();

protected:
    bool FunTakesAnswers() const override;
    void FunLeaveExam() override;
    void FunKeepAnswer(int exam, const QImage &picture) override;
    void FunTick() override;

private:
    void FunAssStart();
    void FunShowFaceLayout();
    void FunWireButtons();
    void FunShowExplain();
    void FunCloseExplain();
    void FunShowProblem();
    void FunFillSlot(const QString &slot, const QString &text, int size);
    void FunShowUpPicture(const QString &problem, const QImage &picture, int blanks);
    void FunRemoveExam();
    void FunShowTitle();
    void FunCardUpData();
    void FunCardExit();

    QPointer<DisplayObject> m_upPicture;
    // The card's row order, as the card derives it from the record.
    QList<int> m_rowOrder;
};
