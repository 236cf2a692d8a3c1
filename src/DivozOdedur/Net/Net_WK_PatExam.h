#pragma once

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/ApiRequest.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>

class MediaLoad;
class Sound;

// user.CT_GetTopics: a redo batch of one subject's photographed questions,
// each question's picture and then its voice note loaded one at a time
// before the success callback runs. The arrays are the caller's then.
// A failed request or picture fails the whole batch (nothing more is
// loaded); a voice note that fails leaves its question without one (state
// 2). A load that never ends fails at the loaders' time-out. Neither
// callback runs inside the constructor; with a context, the batch goes with
// the context midway and calls nobody.
class Net_WK_PatExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_PatExam(int course, int count, int getpass, Callback success, Callback failure,
                   QObject *context = nullptr);

    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QList<int> arr_Exam_Pass;
    QStringList arr_Exam_Gestures;
    QList<int> arr_Exam_QuestionType;
    QList<int> arr_Exam_Answer;
    QStringList arr_Exam_Explain;
    QStringList arr_Exam_Picture_Address;
    QStringList arr_Exam_Sound_Address;
    QList<QImage> arr_Exam_Picture;
    QList<std::shared_ptr<Sound>> arr_Exam_Sound;
    QList<int> arr_Exam_Sound_Success;
    int int_Loader_Num = 0;

    // The loaded batch as a one-key entry keeps it.
    KeyExamData FunBatch() const;

private:
    void FunAssData();
    // Loads the picture of question int_Loader_Num, or reports after the last.
    void FunLoaderPicture();
    void FunLoaderSound();
    void FunNext();

    MediaLoad *m_loader = nullptr;
};
