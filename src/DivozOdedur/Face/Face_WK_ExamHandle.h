#pragma once

#include "Public/Face/SymbolScreen.h"

#include <QList>
#include <QPointer>
#include <QPointF>
#include <QString>

#include <functional>
#include <utility>

class Ass_MicRecord;
class Bitmap;
class Face_Tips;
class MovieClip;
class Net_WK_HandleExam;

// The registration screen ("wk_ExamHandle", "题目登记"): the pictures of the
// registration batch in Var_DivozOdedur one at a time, each with its
// white-out strokes, given a subject, a question type and, for a choice or
// a true-or-false question, the right answer; for the other types a spoken
// note may be recorded, uploaded when the pupil moves past its picture.
// What was registered goes in one request after the last picture or when
// the pupil leaves; "FunExit" once the screen is done.
class Face_WK_ExamHandle : public SymbolScreen
{
    Q_OBJECT
public:
    static constexpr double PictureLeft = 20;
    static constexpr double PictureTop = 20;
    static constexpr double PictureWidth = 600;
    static constexpr double PictureHeight = 260;
    static constexpr double NextAboveBottom = 140;
    static constexpr int RecordMinSeconds = 2;
    static constexpr int RecordTimeoutSeconds = 10000;

    static constexpr const char *Title = "题目登记";
    static constexpr const char *NoSubjectTips = "请选择题目科目";
    static constexpr const char *Sending = "上传图片处理数据...";
    static constexpr const char *SendFailedTips = "上传失败";
    static constexpr const char *NoMicrophoneTips = "没有可用的麦克风";
    static constexpr const char *VoiceFailedTips = "语音上传失败";

    // --- the screen's rules, apart from the screen ---------------------------
    // The question types a subject offers, in the order of their buttons; no
    // subject and any unknown one offer those of "other".
    static QList<int> FunQuestionTypes(int subject);
    // Where the k-th offered type button stands in mc_QuestionType.
    static QPointF FunTypePosition(int k);
    // The stored answer: the choice for type 0, true or false for 1, -1 else.
    static int FunAnswerOf(int questionType, int chooseAnswer, int jugeAnswer);

    explicit Face_WK_ExamHandle(DisplayObject *parent = nullptr);
    ~Face_WK_ExamHandle() override;

    void FunShow();
    void FunRemove();

    int int_Subject = 0;
    int int_QuestionType = 0;
    int int_Choose_Answer = 0;
    int int_Juge_Answer = 0;
    QString str_Exam_Explain;
    QString str_Exam_Knowledge;
    int int_Handle_Num = 0;
    double num_NowPicture_ZoomRatio = 1;
    QPointer<Ass_MicRecord> mic_Recording;
    int int_Has_Recording = 0;
    QPointer<MovieClip> movie_NextBtn;
    QPointer<MovieClip> movie_Apply;
    QPointer<Bitmap> bitmap_Picture;
    QPointer<Face_Tips> sprite_Tips;
    std::function<void()> fun_TipsOver;
    QPointer<Net_WK_HandleExam> net_HandleExam;

    // The controls, public so that a test can drive them without a pointer.
    void FunShowSubject(int subject);
    void FunShowQuestionType(int type);
    void FunShowChooseAnswer(int index);
    void FunShowJugeAnswer(int index);
    void FunRecordingBtn();
    void FunRecordingUpBtn();
    void FunSoundBtn();
    void FunShowNextExam();
    void FunExit();

    bool isSending() const { return m_sending; }
    bool isRecording() const { return m_recording; }

private:
    int batchCount() const;
    void FunShowFaceLayout();
    void FunWireControls();
    void FunWireClip(MovieClip *clip, std::function<void()> onClick, bool pressLook);
    void FunShowPicture();
    void FunRemovePicture();
    void FunRefreshType();
    // Each subject, type and answer button at the frame of its state.
    void FunShowChosen();
    void FunStore(int index);
    void FunUploadNote();
    void FunDropRecorder();
    void FunStopRecording();
    void FunUpData();
    void FunSendSucceeded();
    void FunSendFailed();
    void FunShowTips(const QString &text, std::function<void()> over = {});
    void FunRemoveTips();
    void FunVoiceUploadFailed();
    void FunDispatchExit();

    bool m_shown = false;
    bool m_removed = false;
    bool m_exited = false;
    bool m_sending = false;
    bool m_recording = false;
    QList<std::pair<QString, std::function<void()>>> m_waitingTips;
    QPointer<DisplayObject> m_releaseSource;
    int m_releaseListener = 0;
};
