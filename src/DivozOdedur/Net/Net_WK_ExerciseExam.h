#pragma once

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QStringList>

// user.K2E_GetDxTopics: the wrong items of one wrong-item exercise of the
// book, for a drill run. What it sends is read from the exercise's entry
// when it is built; the items land in the public fields, in reply order, and
// no shared state changes.
class Net_WK_ExerciseExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_ExerciseExam(int exercise, int getpass, Callback success, Callback failure, QObject *context = nullptr);

    int int_Exam_Num = 0;
    QList<int> arr_Exam_Id;
    QStringList arr_Exam_Word;
    QStringList arr_Exam_Words;
    QStringList arr_Exam_Pinyin;
    QList<int> arr_Exam_Sys;
    QList<int> arr_Exam_Pass;
    // The non-empty ones of option1, option2, option3, closed up.
    QList<int> arr_Exam_Options_Num;
    QList<QStringList> arr_Exam_Options;

    // The fetched items as a one-key entry keeps them.
    KeyExamData FunBatch() const;
    // Hands fetched items to the drills (Var_Language) for the exercise at
    // WK_Exercise_NowShow: the items, its type and, for poems, its mode.
    static void FunHandOver(const KeyExamData &items);

private:
    void readReply() override;
};
