#pragma once

#include "MathCount/MathAnswerOverData.h"
#include "Public/Face/ResultPagesScreen.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Ass_Move;

// The practice run's report card ("mc_Answer_Over"): a summary page with the
// score, the whole seconds used and the right and wrong counts, and a details
// page listing every problem ("mc_Answer_Over_Item", 70 high), wrong ones
// first, each group longest time first, with the pupil's answer picture over
// the blanks where the "?" stood, the right answer after a wrong row, a bar
// as long as the time spent, the time, and the mark. A tap on a row turns its
// mark; the summary follows on the way back from the details.
//
// OK dispatches "FunUpData" (the marks in arr_Show_Type are final; rows are
// in list order, so the owner maps them back by arr_Show_Id) and then
// "FunExit" (take the card down). The card has no other way out: the top bar
// has no buttons and the back key does nothing while it shows.
class Face_MC_Answer_Over : public ResultPagesScreen
{
    Q_OBJECT
public:
    static constexpr double ItemHeight = 70;
    static constexpr double ReturnButtonFromBottom = 210;
    static constexpr double DetailMaskFromBottom = 250;
    static constexpr double BarWidth = 250;
    static constexpr double ProblemWidth = 200;
    static constexpr double TimeSpan = 160;   // what the longest time adds to both
    static constexpr double TimeGap = 20;     // from the bar's end to the time
    static constexpr int TextSize = 32;
    static constexpr double AnswerWidth = 60;
    static constexpr double AnswerHeight = 40;
    static constexpr int RightMark = 1;
    static constexpr int WrongMark = 2;

    explicit Face_MC_Answer_Over(DisplayObject *parent = nullptr);

    // --- the card's rules, apart from the screen ------------------------------
    // The problems in row order: every mark other than 1 first, then the
    // right ones; within each, longest time first, equal times in problem order.
    static QList<int> FunOrderRows(const QList<int> &results, const QList<int> &times, int count);
    // Whole percent of right answers among count, cut toward zero; 0 for none.
    static int FunCorrectRate(int right, int count);
    // The row's text: the "?" turned into six blanks, and a wrong row's
    // answer in brackets at the end. A text without "?" stays whole.
    static QString FunDetailText(const QString &problem, const QString &answer, bool wrong);
    // The text before the "?" (the whole text when it has none), where the
    // answer picture goes.
    static QString FunTextBeforeAnswer(const QString &problem);
    // Seconds in their shortest decimal form with "s": 3456 gives "3.456s".
    static QString FunTimeText(int milliseconds);
    // base + (t - min) x span / (max - min); base alone when every time is
    // equal, as there is no span to scale by.
    static double FunTimeWidth(double base, int t, int min, int max);
    // 32, or smaller in proportion when the text and 20 do not fit the width.
    static int FunFitSize(double textWidth, double fieldWidth);
    // Fills a row's "txt_Problem" with the text, fitted to fieldWidth and
    // centred in the row's height, and lays the answer picture into
    // "mc_Answer" where the problem's "?" stands, at the text's scale.
    static void FunLayProblem(DisplayObject *item, const QString &text, const QString &problem, const QImage &picture,
                              double fieldWidth);

    void FunShow(const MathAnswerOverData &data);
    void FunRemove();

    // From the record
    double num_Show_Height = 0;
    int int_Exam_Num = 0;
    int int_User_Time = 0;   // milliseconds
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Problem;
    QStringList arr_Exam_Answer;
    QList<QImage> arr_Exam_AnswerPicture;
    QList<int> arr_Exam_Result;
    QList<int> arr_Exam_AnswerTime;

    int int_Pass_Num = 0;
    int int_Wrong_Num = 0;
    int num_Correct_Rate = 0;
    int int_Max_Use_Time = 0;
    int int_Min_Use_Time = 0;

    // Per row of the details list, in row order.
    QList<int> arr_Show_Id;
    QStringList arr_Show_Problem;
    QList<QImage> arr_Show_AnswerPicture;
    QStringList arr_Show_Detail;
    QList<int> arr_Show_Type;   // the row's mark, read by the owner on "FunUpData"
    QList<double> arr_Show_Time;   // seconds
    QList<int> arr_Show_UseTime;   // milliseconds, as the bars and labels are drawn
    QList<QPointer<DisplayObject>> arr_Show_Movie;
    int int_Show_Num = 0;

    QPointer<Ass_Move> move_Detail;

    // A tap on row `index`: turns its mark between right and wrong.
    void ExamItemBtn(int index);

private:
    void FunAssStart(const MathAnswerOverData &data);
    void FunShowFaceLayout();
    void FunShowText();
    void FunShowAnswerSituation();
    void FunShowItem(DisplayObject *item, int index);
    void FunShowMark(int index);
    void FunCount();
    void YesBtn() override;
    void ReturnMoreBtn() override;

    bool m_shown = false;
    bool m_removed = false;
};
