#pragma once

#include "LanguageListen/DictationOverData.h"
#include "LanguageListen/Face/ListenRunScreen.h"
#include "Platform/Sound.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class Ass_KnnSound;
class ClockTimer;
class Face_LL_Dictation_Over;
class MovieClip;

// The paper dictation over the run set ("ll_Dictation", titled "听写"). After
// the countdown, or a press of the start button, it reads the words one by
// one while the pupil writes them on paper. A knock on the table, heard once
// the answer wait after the prompt is over, steps to the next word; so does
// a single tap on the screen, 800 ms after it, while a second tap within them
// reads the word before again. After the last word, or when the user
// leaves, the register screen opens over it with the words stepped past; its
// "FunExit" becomes this screen's "FunExit", once. The run set is read,
// never written.
class Face_LL_Dictation : public ListenRunScreen
{
    Q_OBJECT
public:
    static constexpr int CountdownFrames = 189;
    static constexpr int TimeStepMs = 1000;
    static constexpr int AnswerWaitMs = 500; // per character in phrase mode
    static constexpr int TapWaitMs = 800;
    static constexpr int KnockLevel = 75;
    static constexpr int KnockSpan = 450;
    static constexpr int KnockFire = 200;

    explicit Face_LL_Dictation(DisplayObject *parent = nullptr);
    ~Face_LL_Dictation() override;

    void FunShow(int enterType) override;
    void FunRemove() override;
    // The back key and the top bar's arrow: the run ends now.
    void FunExit();

    // The record the register screen is handed: the words stepped past.
    DictationOverData FunAssOverData() const;

    // Words of the run, in run order.
    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QList<int> arr_Exam_Sys;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Pinyin;
    QStringList arr_Exam_Words;
    QList<std::shared_ptr<Sound>> arr_Exam_WordSound;
    QList<std::shared_ptr<Sound>> arr_Exam_WordsSound;
    QList<int> arr_Exam_WordSound_Success;
    QList<int> arr_Exam_WordsSound_Success;

    int int_Enter_Type = 1;
    int int_Do_Detail = 1;
    int int_Listen_Num = 0;
    int int_Use_Time = 0;
    int int_HasPlaySound = 0;
    int int_Listen_Waiting = 0;
    int int_HasCheck = 0;
    int int_Click_Num = 0;

    ClockTimer *timer_UseTime = nullptr;
    ClockTimer *timer_Listen_Waiting = nullptr;
    ClockTimer *timer_Click = nullptr;
    Ass_KnnSound *knn_Check = nullptr;

    QPointer<DisplayObject> sprite_Dictation;
    QPointer<Face_LL_Dictation_Over> sprite_AnswerOver;

    bool runStarted() const { return m_Started; }
    bool runEnded() const { return m_Ended; }

private:
    void buildWords();
    void layOut();
    void wireParts();
    void unwireParts();
    // The countdown's end and the start button: the first word, once.
    void FunStart();
    // A tap on the tap surface.
    void ControlBtn();
    void FunTapWaitOver();
    void FunStartListenWord();
    void FunNextWord();
    void FunPlaySound();
    void FunPlaySoundOver(int prompt);
    void FunListenWaitingOver();
    void FunKnock();
    // Stops what a word left running: the prompt, the answer wait and the
    // knock detection.
    void FunStopWord();
    void FunStopSound();
    void FunUseTimeTick();
    void FunShowAnswerOver();
    void FunAnswerOverExit();
    void FunShowNum();
    MovieClip *countdown() const;

    bool m_Started = false;
    bool m_Ended = false;
    bool m_Removed = false;
    bool m_Exited = false;
    // Raised by every prompt and every stop, so the end of an earlier
    // prompt changes nothing.
    int m_Prompt = 0;
    Sound m_linkSound;
};
