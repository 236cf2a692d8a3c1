#pragma once

#include "Language/AnswerOverData.h"
#include "Language/DrillSweep.h"
#include "Language/Face/DrillView.h"
#include "Public/Ass/Ass_Discern.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Bitmap;
class Face_L_TongYin_Over;
class MovieClip;

// The homophone drill ("language_TongYin", titled "同音字练习"). Each item
// shows its word in character boxes; the boxes of the target character show
// only the reading, and the pupil supplies the character: in answer mode 0
// by choosing among shuffled options, in mode 1 by writing it on the pad,
// judged by the recogniser. Items come back in cycles until each has been
// answered right without help; then, or when the pupil leaves, the report
// card opens with the answers so far and its record goes up with
// "FunUpData" (at most once per drill); "FunExit" follows when it closes.
// A run without items only shows the no-item tip, whose answer is "FunExit".
class Face_L_TongYin : public DrillView
{
    Q_OBJECT
public:
    static constexpr int CountdownStart = 20;
    static constexpr int PauseMs = 1000;
    static constexpr double BoxSpacing = 95;
    // The written answer is shown fitted into a square this size.
    static constexpr double AnswerPictureSize = 60;
    static constexpr int OptionSlots = 4;
    static constexpr double OptionWidth = 136;
    static constexpr double OptionSpacing = 152;
    // Frames of an option tile.
    static constexpr int OptionNormal = 1;
    static constexpr int OptionOver = 2;
    static constexpr int OptionStruck = 3;
    static constexpr int OptionRight = 4;
    static constexpr int OptionWrong = 5;

    explicit Face_L_TongYin(DisplayObject *parent = nullptr);
    ~Face_L_TongYin() override;

    void FunShow() override;
    void FunRemove() override;

    // The x of box i of a row of n, centred on the 640-unit width.
    static double FunBoxX(int index, int count);
    // The x of option tile i of a row of n, centred like the boxes.
    static double FunOptionX(int index, int count);
    // Answer mode 1 writes on the pad; every other value chooses.
    static bool FunWritingMode(int mode);

    QPointer<DisplayObject> sprite_TongYin;
    QPointer<Face_L_TongYin_Over> sprite_AnswerOver;

    // The cycle over the items and their counts; the drill's own names below
    // refer into it.
    DrillSweep obj_Sweep;
    int &int_Now_Answer = obj_Sweep.current;
    bool boo_Show_Answer = false;
    int int_ShowBox_Num = 0;
    QList<QPointer<DisplayObject>> arr_ShowBox_Movie;
    QList<int> arr_ShowBox_Type;                  // 1 target, 0 other character
    QList<QImage> arr_Show_AnswerPicture;         // per box; null when none
    std::shared_ptr<StrokeList> arr_Show_Gestures;
    int int_Options_Num = 0;
    QStringList arr_Options;
    int int_Answer = 0;
    int int_Countdown_Waiting = 0;
    int int_HasStart_UseTime = 0;

    QList<int> &arr_Exam_Pass = obj_Sweep.pass;
    QList<int> &arr_Exam_DoNum = obj_Sweep.doNum;
    QList<int> &arr_Exam_WrongNum = obj_Sweep.wrongNum;
    QList<DrillAnswer> arr_Exam_Answer;
    QList<AnswerKind> arr_Exam_AnswerType;

    // The input of the report card: the items answered at least once.
    TongYinOverData FunAnswerOverData() const;

    // The steps a pupil's touches lead to, public so a test can take them
    // without aiming at the screen.
    void FunChooseOption(int position);
    void FunConfirmWriting();
    void FunClear();
    void FunShowAnswer();
    void FunLeave();
    // One second of the item's countdown and of the run's time count, while
    // they run.
    void FunCountdownTick() override;
    void FunUseTimeTick() override;

    MovieClip *optionClip(int position) const;

protected:
    void pauseOver() override;
    void leave() override;
    void FunStopTimers() override;

private:
    int itemCount() const;
    void FunShowExam();
    void FunNextExam();
    void FunShowBoxes();
    void FunRemoveBoxes();
    void FunShowOptions();
    void FunShowOptionTiles();
    void FunLayoutMode(bool writing);
    void FunStartCountdown();
    void FunStopCountdown();
    void FunShowNoItemTips();
    void FunSetMarks(int frame);
    void FunSetBoxTexts(const QString &word);
    void FunRemovePictures();
    void FunPutPicture(int box, const QImage &picture);
    void FunSetFirstWritten(int item);
    void FunJudged(int visit, const QStringList &candidates, const QString &tag);
    void FunHighlight(int position, bool over);
    void FunOpenAnswerOver();

    // A new visit of an item, or the end of the run, makes older recogniser
    // answers and pauses stale.
    int m_Visit = 0;
    QList<QPointer<Bitmap>> m_pictures; // shown answer pictures, per box
};
