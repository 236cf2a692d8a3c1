#pragma once

#include "Language/ChengYuItem.h"
#include "Language/ChengYuOverData.h"
#include "Language/DrillSweep.h"
#include "Language/Face/DrillView.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Bitmap;
class Face_L_ChengYu_Over;

// The idiom drill ("language_ChengYu", titled "成语练习"). Each item shows
// its idiom with boxes over the blanks; the pupil writes one box at a time on
// the pad, each box judged by the recogniser against the item's fillings: the
// idiom's own characters or those of another idiom of the same pattern, the
// box picking the filling it follows while that is still open. Items come
// back until each has been passed without help; then, or when the pupil
// leaves, the report card opens and its record goes up with "FunUpData" (at
// most once); "FunExit" follows when it closes. A run without an item that
// can be answered only shows the no-item tip, whose answer is "FunExit".
class Face_L_ChengYu : public DrillView
{
    Q_OBJECT
public:
    static constexpr int CountdownStart = 60;
    static constexpr int PauseMs = 1000;
    static constexpr double BoxStep = 46.4;
    static constexpr double PictureSize = 60;
    // The box symbol's frame: its side, and its centre below the box's origin
    // (the top of the idiom line's text).
    static constexpr double BoxSide = 88;
    static constexpr double BoxCentreY = 28;
    // States of a box.
    static constexpr int BoxEmpty = 0;
    static constexpr int BoxWaiting = 1;
    static constexpr int BoxRight = 2;
    static constexpr int BoxWrong = 3;

    explicit Face_L_ChengYu(DisplayObject *parent = nullptr);
    ~Face_L_ChengYu() override;

    void FunShow() override;
    void FunRemove() override;

    // The x of a box in the idiom line from its place in the display text.
    static double FunBoxX(int place);
    // The writing frame's side and centre, the idiom line's y, for screen height h.
    static double FunFrameSide(double h);
    static double FunFrameCentreY(double h);
    static double FunLineY(double h);

    QPointer<DisplayObject> sprite_ChengYu;
    QPointer<Face_L_ChengYu_Over> sprite_AnswerOver;

    // Per item, in Var_Language's order. The cycle passes an item when it is
    // passed without a reveal; items that cannot be answered count as passed
    // there so that it skips them.
    DrillSweep obj_Sweep;
    int &int_Now_Exam_Num = obj_Sweep.current;
    QList<ChengYuItem> arr_Exam_Item;
    QStringList arr_Exam_Id;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Sys;
    QList<QStringList> arr_Exam_Place;
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QList<QList<QImage>> arr_Exam_User_Answer;
    QList<int> arr_Exam_User_Result;
    QList<int> &arr_Exam_User_DoNum = obj_Sweep.doNum;
    QList<int> &arr_Exam_User_WrongNum = obj_Sweep.wrongNum;
    QList<int> arr_Exam_User_Pass;
    QList<int> arr_Exam_User_AnswerNum;

    // The item on show.
    int int_Show_WordBox_Num = 0;
    QStringList arr_Show_Word;              // per box the idiom's character there
    QList<int> arr_Show_WordBox_Place;
    QList<QPointer<DisplayObject>> arr_Show_WordBox;
    QList<int> arr_Show_WriteResult;
    QList<QImage> arr_Show_WritePicture;
    QList<QStringList> arr_ShowOther_Word;  // per filling its characters
    int int_ShowOther_WordNum = 0;
    int int_Now_WriteNum = 0;
    int int_Now_AnswerNum = 0;
    bool boo_JugeWrite_Result = true;       // true until the answer is revealed


    ChengYuOverData FunAnswerOverData() const;

    // What the pupil's touches lead to, public so a test can take the steps
    // without aiming at the screen.
    void FunConfirmWriting();
    void FunClear();
    void FunShowAnswer();
    void FunTapBox(int box);
    void FunExit();

protected:
    void pauseOver() override;
    void leave() override;

private:
    int itemCount() const;
    void FunShowExam();
    void FunNextExam();
    void FunRemoveBoxes();
    void FunDrawBoxes();
    void FunEmptyBoxesLike(int box);
    void FunJudged(int showing, int box, int token, const QStringList &candidates);
    void FunVerdict();
    void FunShowMark(int frame);
    void FunStartCountdown();
    void FunLayout();
    void FunShowNoItemTips();
    void FunOpenAnswerOver();

    // A new showing, a rewritten or emptied box and the end of the run make
    // older recogniser answers stale.
    int m_Showing = 0;
    QList<int> m_BoxToken;
    QList<QPointer<Bitmap>> m_pictures;
};
