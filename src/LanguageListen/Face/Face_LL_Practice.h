#pragma once

#include "LanguageListen/Face/ListenRunScreen.h"
#include "LanguageListen/PracticeOverData.h"
#include "Platform/Sound.h"
#include "Public/Ass/Ass_Discern.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Bitmap;
class ClockTimer;
class Face_LL_HandWriting;
class Face_LL_Practice_Over;
class MovieClip;

// The handwriting practice over the run set ("ll_Practice", titled "听写").
// Each item speaks its word, shows its phrase with a box over each character
// to write, and takes the characters one by one from the pad; the last
// confirm sends every written box to the recogniser. A wrong item shows the
// right characters and comes back after the others with only what is still
// wrong. When every item was written right once, or the pupil leaves, the
// run ends: timers and the prompt stop, and the result card opens over the
// screen with the record of the run. Its "FunExit" becomes this screen's
// "FunExit", once; should the screen returned to fail to load, leaving this
// screen (still on show, its card gone) asks for the way back again. The run
// set is read, never written.
class Face_LL_Practice : public ListenRunScreen
{
    Q_OBJECT
public:
    static constexpr int BoxSlots = 8;
    static constexpr int PenSize = 12;
    static constexpr int ReplayMs = 5000;
    static constexpr int RightWaitMs = 1000;
    static constexpr int WrongWaitMs = 2000;
    static constexpr double CellWidth = 39.2;
    // A written character is shown fitted into a square this size.
    static constexpr double PictureSide = 60;
    // Frames of the parts.
    static constexpr int BoxCurrent = 1;
    static constexpr int BoxOther = 2;
    static constexpr int HookRight = 1;
    static constexpr int HookWrong = 2;
    static constexpr int HookJudging = 3;
    static constexpr int SoundOff = 1;
    static constexpr int SoundOn = 2;
    static constexpr int SwitchOff = 1;
    static constexpr int SwitchTurningOn = 2;
    static constexpr int SwitchOn = 6;
    static constexpr int SwitchTurningOff = 7;

    explicit Face_LL_Practice(DisplayObject *parent = nullptr);
    ~Face_LL_Practice() override;

    void FunShow(int enterType) override;
    void FunRemove() override;

    // The x, in mc_Words, of a box standing on cell `place` of a shown text of
    // `length` characters (the text is centred on mc_Words).
    static double FunBoxX(int place, int length);
    // The side of the writing frame on a screen `height` units high.
    static double FunBoxSide(double height);
    // One reading per character of the phrase: the target reading for each
    // occurrence of the target, the other readings in order for the rest.
    static QStringList FunReadings(const QString &words, const QString &word, const QString &pinyin,
                                   const QString &pinyinOther);
    // Per character of the phrase, 0 to write and 1 not asked, for the mode
    // (1 character, 2 phrase) and the stored record of the phrase. Never more
    // than BoxSlots characters are asked; the rest of a longer phrase is
    // shown.
    static QList<int> FunWordPass(int mode, const QString &words, const QString &word, const QList<int> &passResult);
    // The characters of a text, a surrogate pair as one.
    static QStringList FunCharacters(const QString &text);

    // The record the result card is handed: the items judged so far.
    PracticeOverData FunAssOverData() const;

    // Practice items, in run order.
    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QList<QStringList> arr_Exam_Pinyin;
    QList<int> arr_Exam_Sys;
    QList<QList<int>> arr_Exam_PassResult;
    QList<std::shared_ptr<Sound>> arr_Exam_WordSound;
    QList<std::shared_ptr<Sound>> arr_Exam_WordsSound;
    QList<int> arr_Exam_WordSound_Success;
    QList<int> arr_Exam_WordsSound_Success;
    QList<int> arr_Exam_Pass;
    QList<int> arr_Exam_DoNum;
    QList<int> arr_Exam_WrongNum;
    QList<QList<int>> arr_Exam_WordPass;
    QList<QList<int>> arr_Exam_WordWrongNum;
    QList<QList<int>> arr_Exam_DoWordNum;
    QList<QList<QImage>> arr_Exam_DoWordPicture;

    int int_Now_Answer = 0;
    int int_Do_Detail = 1;
    int int_Enter_Type = 1;
    int int_Use_Time = 0;

    // The boxes of the item on show, in phrase order.
    int int_Write_Num = 0;
    int int_Now_Write = 0;
    QString str_Exam_Detail;
    QList<int> arr_Write_AssNum;
    QStringList arr_Write_Word;
    QStringList arr_Write_Pinyin;
    QList<int> arr_Box_Place;
    QList<std::shared_ptr<StrokeList>> arr_Write_Trajectory;
    QList<QImage> arr_Write_Picture;

    ClockTimer *timer_PlaySound_Waiting = nullptr;
    ClockTimer *timer_UseTime = nullptr;
    ClockTimer *timer_NextExam_Waiting = nullptr;

    QPointer<DisplayObject> sprite_Practice;
    QPointer<DisplayObject> sprite_Back;
    QPointer<Face_LL_HandWriting> sprite_HandWriting;
    QPointer<Face_LL_Practice_Over> sprite_AnswerOver;

    // The steps the pupil's taps lead to, public so a test can take them
    // without aiming at the screen.
    void FunConfirm();
    void FunChooseBox(int index);
    void FunUndo();
    void FunTapSound();
    void FunSwitchPlaySound();
    void FunSwitchShowPinyin();
    // The back key and the top bar's arrow: the run ends now.
    void FunLeave();

    // Writing box `index` (mc_Words.mc_Word<index>).
    DisplayObject *boxPart(int index) const;
    // Whether the prompt is playing or waiting to replay.
    bool promptRunning() const { return m_promptRunning; }
    bool runEnded() const { return m_Ended; }

private:
    void buildItems();
    void layOut();
    void wireParts();
    void FunShowExam();
    void FunShowBoxes();
    void FunShowReadings();
    void FunSetCurrentBox(int index);
    void FunPutBox(int index, std::shared_ptr<StrokeList> strokes, const QImage &picture);
    void FunRemovePictures();
    void FunJudge();
    void FunJudged(int visit, int box, bool right);
    void FunVerdict();
    void FunNextExam();
    void FunPlaySound();
    void FunStopSound();
    void FunPromptOver(int prompt);
    void FunSetPlaySound(bool on);
    void FunSetShowPinyin(bool on);
    void FunStoreSettings();
    void FunUseTimeTick();
    void FunEndRun();
    void FunAnswerOverExit();
    int unpassed() const;
    MovieClip *switchClip(int which) const;
    // Plays switch `which` (0 the prompt's, 1 the readings') toward on or off.
    void animateSwitch(int which, bool on);
    void settleSwitch(int which);

    bool m_Ended = false;
    bool m_Removed = false;
    bool m_Exited = false;
    bool m_Judging = false;
    bool m_promptRunning = false;
    bool m_iconPlaying = false;
    // Raised by every new item and by the end of the run, so recogniser
    // answers and prompts of an earlier one change nothing.
    int m_Visit = 0;
    int m_Prompt = 0;
    int m_Sent = 0;
    int m_Answered = 0;
    QList<QPointer<Bitmap>> m_pictures; // per box slot
    Sound m_linkSound;
    // Per switch clip, the rest frame its animation stops on; 0 at rest.
    int m_switchStop[2] = {0, 0};
};
