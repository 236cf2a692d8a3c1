#pragma once

#include "Language/Face/DrillView.h"
#include "Language/Face/ShiCiPoemView.h"
#include "Language/ShiCiReciteiOverData.h"
#include "Language/ShiCiReciteiRun.h"

#include <QList>
#include <QPointer>
#include <QString>

class ClockTimer;
class Face_L_ShiCi_Recitei_Over;
class MicRecognize;
class MovieClip;
class Net_L_JugeShiCi;

// The poem recitation drill ("language_ShiCi_Recitei", titled "诗词练习").
// Each item shows its poem with the asked line as empty boxes; the pupil
// holds the record button and recites the line. What the recogniser heard
// passes the line at once when it equals it; otherwise the sentence judge
// scores it character by character. After a reveal or a wrong verdict a
// recording is practice and counts as a wrong outcome. Items come back round
// after round until each has passed; then, or when the pupil leaves, the
// report card opens. A run without items only shows the no-item tip.
class Face_L_ShiCi_Recitei : public DrillView
{
    Q_OBJECT
public:
    static constexpr int CountdownStart = 20;
    static constexpr int PauseMs = 1000;
    static constexpr int ReplyWaitMs = 10000;
    // Frames of the verdict mark.
    static constexpr int HookRight = 1;
    static constexpr int HookWrong = 2;
    static constexpr int HookWaiting = 3;

    static constexpr const char *TaskText = "背诵空格中的诗句";
    static constexpr const char *ReciteLabel = "按住开始背诵";
    static constexpr const char *PracticeLabel = "按住开始诵读";
    static constexpr const char *NoReplyText = "网络不通，识别失败，请重背诵";
    static constexpr const char *UnreadText = "识别失败请重新背诵";
    static constexpr const char *JudgeFailedText = "二次判断失败请重新背诵";

    explicit Face_L_ShiCi_Recitei(DisplayObject *parent = nullptr);
    ~Face_L_ShiCi_Recitei() override;

    void FunShow() override;
    void FunRemove() override;

    QPointer<DisplayObject> sprite_Recitei;
    QPointer<Face_L_ShiCi_Recitei_Over> sprite_AnswerOver;

    // The items' bookkeeping; the drill's own names below refer into it.
    ShiCiReciteiRun obj_Run;
    int &int_Now_Exam_Num = obj_Run.int_Now_Exam_Num;
    bool &boo_JugeRecitei_Result = obj_Run.boo_JugeRecitei_Result;
    QString str_Now_ReciteiAnswer;
    QStringList arr_Exam_Id;
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Sys;
    QList<QStringList> arr_Exam_Options;
    ShiCiPoemView obj_Poem;   // the current item's rows and boxes

    // The recogniser of the current recording, and the judge of its text.
    QPointer<MicRecognize> mic_Recitei;
    QPointer<Net_L_JugeShiCi> net_JugeShiCi;
    ClockTimer *timer_Recitei_Waiting = nullptr;

    // The card's input: every item of the run.
    ShiCiReciteiOverData FunAnswerOverData() const;

    // The steps a pupil's touches lead to, public so a test can take them
    // without aiming at the screen.
    void FunRecordPress();
    void FunRecordRelease();
    void FunShowAnswer();
    void FunHookTap();
    void FunNextButton();
    void FunLeave();
    // What the recogniser answered, and its judge.
    void FunRecognized(const QString &reply);
    void FunJugeSecond(const QString &text);

    bool FunRecording() const { return m_recording; }

protected:
    void pauseOver() override;
    void leave() override { FunLeave(); }
    void FunStopTimers() override;

private:
    void FunShowExam();
    void FunNextExam();
    void FunShowPoem();
    void FunRemovePoem();
    void FunShowBoxes(const QList<int> &marks, bool characters);
    void FunShowHook(int frame);
    void FunShowMessage(const QString &text);
    void FunRecordButtonFrame(int frame);
    void FunRecordLabel(const char *label);
    void FunNoReply();
    void FunJudged(bool ok);
    void FunRightOutcome();
    void FunStopRecording();
    void FunDropRecognizer();
    void FunOpenAnswerOver();

    bool m_recording = false;
    bool m_waiting = false;    // for the current recogniser's reply
    int m_releaseListener = 0;
    QPointer<DisplayObject> m_releaseSource;
};
