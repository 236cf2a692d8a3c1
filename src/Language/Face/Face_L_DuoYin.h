#pragma once

#include "Language/DrillSweep.h"
#include "Language/DuoYinOverData.h"
#include "Language/Face/DrillView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Face_L_DuoYin_Over;
class MovieClip;

// The polyphone drill ("language_DuoYin", titled "多音字练习"). Each item
// shows a word with its target character marked; the pupil builds the
// target's reading in that word from a row of four initials, a row of four
// finals and the four tones, and confirms it. The rows hold the pieces of the
// item's readings, their confusable neighbours and random ones, shuffled. A
// wrong answer shows the right reading, which the pupil then builds before
// the drill goes on. Items come back in sweeps until each was right at the
// first answer of one of its showings; then, or when the pupil leaves, the
// report card opens and its record goes up with "FunUpData" (at most once);
// "FunExit" follows when it closes. A run without items only shows the
// no-item tip, whose answer is "FunExit".
class Face_L_DuoYin : public DrillView
{
    Q_OBJECT
public:
    static constexpr int CountdownStart = 15;
    static constexpr int PauseMs = 1000;
    static constexpr int WordTiles = 4;
    static constexpr int RowButtons = 4;
    // Frames of the row buttons.
    static constexpr int ButtonNormal = 1;
    static constexpr int ButtonChosen = 2;
    // Frames of a word tile.
    static constexpr int TargetTile = 1;
    static constexpr int PlainTile = 2;
    // Frames of the mark beside the built reading.
    static constexpr int MarkRight = 1;
    static constexpr int MarkWrong = 2;

    enum class Row { ShengMu, YunMu, ShengDiao };

    explicit Face_L_DuoYin(DisplayObject *parent = nullptr);
    ~Face_L_DuoYin() override;

    void FunShow() override;
    void FunRemove() override;

    // The x of each tile of a word's first four characters: a running
    // position from -44 (n - 1) - 9, n the word's length, a plain tile at
    // it and 88 on, a target tile 9 to its right and 106 on.
    static QList<double> FunWordTileX(const QStringList &characters, const QString &target);

    QPointer<DisplayObject> sprite_DuoYin;
    QPointer<Face_L_DuoYin_Over> sprite_AnswerOver;

    // The items, copied at the start.
    int int_Exam_Num = 0;
    QStringList arr_Exam_Id;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Pinyin;
    QStringList arr_Exam_Sys;
    QList<QStringList> arr_Exam_Options;   // the right reading first

    // The cycle over the items, its pass flag set once an item is passed;
    // the answer counts live in it.
    DrillSweep obj_Sweep;
    int &int_Now_Exam_Num = obj_Sweep.current;
    QList<int> &arr_Exam_User_DoNum = obj_Sweep.doNum;
    QList<int> &arr_Exam_User_WrongNum = obj_Sweep.wrongNum;
    QList<int> arr_Exam_User_Pass;     // 0 not answered, 1 passed, 2 wrong since
    QList<int> arr_Exam_User_Result;   // 0, 1 right at the first answer, 2 wrong
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QStringList arr_Exam_User_Answer;

    QStringList arr_Exam_Show_ShengMu;
    QStringList arr_Exam_Show_YunMu;
    int int_NowChoose_ShengMu = -1;
    int int_NowChoose_YunMu = -1;
    int int_NowChoose_ShengDiao = -1;   // button k is tone k + 1
    QString str_NowShow_Pinyin;
    bool boo_Show_Right = false;        // the right reading is on show

    // The input of the report card: every item of the run.
    DuoYinOverData FunAnswerOverData() const;

    // The steps a pupil's touches lead to, public so a test can take them
    // without aiming at the screen.
    void FunChoose(Row row, int button);
    void ClearBtn();
    void YesBtn();
    void FunExit();

    MovieClip *buttonClip(Row row, int button) const;

protected:
    void pauseOver() override;
    void leave() override;

private:
    void FunAssStart();
    void FunAddExamData();
    void FunShowStart();
    void FunShowLayout();
    void FunWireButtons();
    void FunShowExam();
    void FunShowWords();
    void FunShowOptions();
    void FunShowOther();
    void FunShowPinyin();
    void FunStartCountdown();
    void FunShowNextExam();
    void FunSetButtonFrame(Row row, int button, int frame);
    void FunHover(Row row, int button, bool over);
    void FunUnchooseAll();
    void FunShowAnswerOver();
    void FunShowTips();
    int &chosen(Row row);
    bool takesInput() const;

    bool m_CardOpened = false;
};
