#pragma once

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/ApiRequest.h"

// user.K2E_GetDxTopics: the wrong items of one wrong-item exercise of the
// book, for a drill run.
class Net_WK_ExerciseExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_ExerciseExam(int exercise, int getpass, Callback success, Callback failure, QObject *context = nullptr);

    // The fetched items as a one-key entry keeps them.
    KeyExamData FunBatch() const;
    // Hands fetched items to the drills (Var_Language) for the exercise at
    // WK_Exercise_NowShow.
    static void FunHandOver(const KeyExamData &items);
};
