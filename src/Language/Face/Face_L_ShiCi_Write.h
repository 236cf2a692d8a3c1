#pragma once

#include "Language/DrillSweep.h"
#include "Language/Face/DrillView.h"
#include "Language/ShiCiWriteOverData.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Bitmap;
class Face_L_ShiCi_Write_Over;
class MovieClip;
class TextField;

// The poem drill of the knowledge and writing modes ("language_ShiCi_Write",
// titled "诗词练习"). In poem mode 2 the pupil picks the poem's dynasty or
// author among the item's shuffled choices; in any other mode the poem shows
// row by row with one box per character of the line asked, and the pupil
// writes the line box by box on the pad, each character judged by the
// recogniser; the line is right when every character is. A hint shows the
// line; after a line judged wrong the mark lets the pupil overrule it and go
// on. Items come back until each is passed cleanly; then, or when the pupil
// leaves, the report card opens and its record goes up with "FunUpData" (at
// most once); "FunExit" follows when it closes. A run without an item that
// can be answered only shows the no-item tip, whose answer is "FunExit".
class Face_L_ShiCi_Write : public DrillView
{
    Q_OBJECT
public:
    static constexpr int CountdownStart = 60;
    static constexpr int PauseMs = 1000;
    static constexpr int OptionSlots = 4;
    static constexpr double PictureSize = 60;
    // States of a writing box.
    static constexpr int BoxEmpty = 0;
    static constexpr int BoxWaiting = 1;
    static constexpr int BoxRight = 2;
    static constexpr int BoxWrong = 3;
    // Frames of the mark and of an option slot.
    static constexpr int MarkRight = 1;
    static constexpr int MarkWrong = 2;
    static constexpr int MarkJudging = 3;
    static constexpr int OptionNormal = 1;
    static constexpr int OptionPressed = 2;
    static constexpr int OptionWrong = 3;

    explicit Face_L_ShiCi_Write(DisplayObject *parent = nullptr);
    ~Face_L_ShiCi_Write() override;

    void FunShow() override;
    void FunRemove() override;

    // Poem mode 2 chooses; every other mode writes.
    static bool FunChooseMode(int shiCiDoType);

    QPointer<DisplayObject> sprite_ShiCi;
    QPointer<Face_L_ShiCi_Write_Over> sprite_AnswerOver;

    // Per item, in Var_Language's order. The cycle passes an item when it is
    // answered cleanly; items that cannot be answered count as passed there
    // so that it skips them.
    DrillSweep obj_Sweep;
    int &int_Now_Exam_Num = obj_Sweep.current;
    int int_Exam_Num = 0;
    QStringList arr_Exam_Id;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Sys;
    QList<int> arr_Exam_Options_Num;
    QList<QStringList> arr_Exam_Options;
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QList<QList<QImage>> arr_Exam_User_Answer;
    QList<int> arr_Exam_User_Result;
    QList<int> &arr_Exam_User_DoNum = obj_Sweep.doNum;
    QList<int> &arr_Exam_User_WrongNum = obj_Sweep.wrongNum;
    QList<int> arr_Exam_User_Pass;

    // The choices of the item on show (mode 2).
    QStringList arr_Choose_Detail;      // per slot its text, "" for none
    QString str_Choose_Answer;
    int int_Choose_Answer = -1;
    bool boo_JugeChoose_Result = true;

    // The writing of the item on show (other modes).
    QStringList arr_Write_Word;         // per box the line's character
    QList<int> arr_Write_Result;
    QList<QImage> arr_Write_Picture;
    QList<QPointer<DisplayObject>> arr_Write_Box;
    int int_Now_WriteNum = 0;
    bool boo_JugeWrite_Result = false;  // clean: no hint and no wrong verdict yet

    ShiCiWriteOverData FunAnswerOverData() const;

    // What the pupil's touches lead to, public so a test can take the steps
    // without aiming at the screen.
    void FunChooseOption(int slot);
    void FunConfirmWriting();
    void FunClear();
    void FunShowTips();
    void FunTapBox(int box);
    void FunTapMark();
    void FunNextExamBtn();
    void FunExit();

    MovieClip *optionClip(int slot) const;

protected:
    void pauseOver() override;
    void leave() override;

private:
    int itemCount() const;
    void FunShowExam();
    void FunNextExam();
    void FunShowChoose();
    void FunShowWrite();
    void FunShowRows();
    void FunRemoveRows();
    void FunDrawBoxes();
    void FunEmptyBox(int box);
    void FunJudged(int showing, int box, int token, const QStringList &candidates);
    void FunJudgeLine();
    void FunAnswered(int item, bool clean);
    void FunSetOption(int slot, int frame, bool rightMark);
    void FunPressOption(int slot, bool pressed);
    bool FunOptionReacts(int slot) const;
    void FunLayoutMode(bool choose);
    void FunShowWriteButtons(bool ok);
    bool FunCovered() const;
    void FunShowMark(int frame);
    void FunLayout();
    void FunShowNoItemTips();
    void FunOpenAnswerOver();

    bool m_Choose = false;
    // A line judged wrong: the mark takes taps until the item changes.
    bool m_LineWrong = false;
    // A new showing, a rewritten or emptied box and the end of the run make
    // older recogniser answers stale.
    int m_Showing = 0;
    QList<int> m_BoxToken;
    QList<QPointer<Bitmap>> m_pictures;
    QList<QPointer<DisplayObject>> m_rows;  // the poem's text rows and the mark after the boxes
};
