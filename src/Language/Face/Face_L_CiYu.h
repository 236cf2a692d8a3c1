#pragma once

#include "Language/CiYuOverData.h"
#include "Language/CiYuSentence.h"
#include "Language/Face/DrillView.h"
#include "Public/Ass/Ass_Discern.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Bitmap;
class Face_L_CiYu_Over;
class MovieClip;

// The words drill ("language_CiYu", titled "词语练习", exercise types 7 and
// 9). Each item shows its word as a blank of character boxes in its
// sentence, or as a row of boxes labelled with the readings when it has
// none. In answer mode 1 the pupil writes the word box by box on the pad,
// each character judged by the recogniser; in every other mode the pupil
// picks it among the word and its wrong words. Rounds run over the items not
// yet done until a round ends with every item passed; then, or when the
// pupil leaves, the report card opens and the run is over. Its record goes
// up with "FunUpData" (at most once), "FunExit" follows when it closes.
// A run without items only shows the no-item tip, whose answer is "FunExit".
class Face_L_CiYu : public DrillView
{
    Q_OBJECT
public:
    static constexpr int ChooseCountdown = 20;
    static constexpr int RightPauseMs = 500;
    static constexpr int WrongPauseMs = 1500;
    static constexpr int WrittenPauseMs = 1500;
    static constexpr int BoxSlots = CiYuSentence::BoxSlots;
    static constexpr int OptionSlots = 4;
    static constexpr double OptionTextWidth = 250;
    static constexpr double PictureSize = 60;
    // Boxes of an item without a sentence: drawn larger, in one row.
    static constexpr double RowBoxScale = 1.3;
    static constexpr double RowBoxStep = 110;
    // Frames of the clips.
    static constexpr int OptionNormal = 1;
    static constexpr int OptionPressed = 2;
    static constexpr int CurrentBox = 1;
    static constexpr int OtherBox = 2;
    static constexpr int MarkRight = 1;
    static constexpr int MarkWrong = 2;
    static constexpr int MarkWaiting = 4;
    // A box's writing result.
    static constexpr int NotJudged = 0;
    static constexpr int JudgedRight = 1;
    static constexpr int JudgedWrong = 2;

    explicit Face_L_CiYu(DisplayObject *parent = nullptr);
    ~Face_L_CiYu() override;

    void FunShow() override;
    void FunRemove() override;

    // Answer mode 1 writes; every other mode chooses.
    static bool FunWritingMode(int mode);
    static int FunWriteCountdown(int letters) { return 10 + 10 * letters; }
    // The option text's size: the first of 52, 40 and 30 at which it is
    // narrower than the field, centred; else 25, left-aligned and wrapped.
    struct OptionFit
    {
        int size = 0;
        bool centred = true;
    };
    static OptionFit FunOptionFit(const QString &option);
    // The x of box i of the row of an item without a sentence, the row
    // centred on the canvas.
    static double FunRowBoxX(int index, int count);

    QPointer<DisplayObject> sprite_CiYu;
    QPointer<Face_L_CiYu_Over> sprite_AnswerOver;

    // Per item, in Var_Language's order.
    QList<QStringList> arr_Exam_Options;   // shown order, the word among them
    QList<int> arr_Exam_Options_Num;
    QList<int> arr_Exam_Answer;            // the word's place among the options
    QList<int> arr_Exam_WritingNum;        // characters, one box each
    QList<int> arr_Exam_User_Pass;         // 0 not passed, 1 passed, 2 written wrong or shown
    QList<int> arr_Exam_SelectPass;
    QList<int> arr_Exam_WritePass;
    QList<int> arr_Exam_User_WritePass;    // 0 never judged, 1 right, 2 last judged wrong
    QList<int> arr_Exam_User_SelectDoNum;
    QList<int> arr_Exam_User_SelectWrongNum;
    QList<int> arr_Exam_User_WriteDoNum;
    QList<int> arr_Exam_User_WriteWrongNum;
    QList<QList<QImage>> arr_Exam_WritingPicture;

    // The showing in write mode.
    int int_HandWriting_Num = 0;           // the current box; n is past the last
    QList<QImage> arr_Show_WritingPicture; // per box; null when none
    QList<int> arr_Show_WritingResult;     // per box
    bool boo_Write_Juge = true;

    int int_Now_Exam_Num = 0;
    bool boo_Writing = false;  // the run's answer mode
    CiYuSentence obj_Sentence; // the current item's layout

    CiYuOverData FunAnswerOverData() const;

    // The steps the touches lead to, public so a test can take them without
    // aiming at the screen.
    void FunChooseOption(int position);
    void FunConfirm();
    void FunClear();
    void FunTapBox(int box);
    void FunShowAnswer();
    void FunNext();
    void FunLeave();

    MovieClip *optionClip(int position) const;
    DisplayObject *wordBox(int box) const;
    // The items not passed, as the counter shows them.
    int FunNotPassed() const;
    // The boxes of the current item waiting for the recogniser.
    int FunWaitingBoxes() const;

protected:
    void pauseOver() override;
    void leave() override;

private:
    int itemCount() const;
    int letters() const;
    bool shownInRound(int item) const;
    void FunStartRun();
    void FunShowExam();
    void FunNextExam();
    void FunLayoutMode();
    void FunLayoutSentence();
    void FunEmptyBoxes();
    void FunShowOptions();
    void FunShowOption(int position, int frame);
    void FunPrepareWriting();
    void FunShowCurrentBox();
    void FunShowWriteButtons();
    void FunShowPictures();
    void FunRemovePictures();
    void FunEmptyBox(int box);
    void FunJudged(int visit, int box, int stamp, const QStringList &candidates, const QString &tag);
    void FunDecide();
    void FunKeepPictures();
    void FunStartPause(int ms);
    void FunOpenAnswerOver();
    void FunShowNoItemTips();

    // A new showing or the end of the run makes older answers and pauses
    // stale; a box's stamp changes whenever it is emptied or written anew.
    int m_Visit = 0;
    QList<int> m_BoxStamp;
    bool m_Paused = false;   // choice or writing decided, the pause running
    QList<QPointer<Bitmap>> m_pictures;
};
