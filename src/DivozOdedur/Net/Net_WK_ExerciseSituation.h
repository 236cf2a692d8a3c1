#pragma once

#include "Language/AnswerResultRecord.h"
#include "Public/Net/ApiRequest.h"

#include <memory>

// user.K2E_UpdDxTopics: the result of a drill run of a wrong-item exercise,
// built with the record to which the host added funsuccess and funfailure.
// The exercise is the book's entry at WK_Exercise_NowShow when it is built.
// On success the reply's passcnt becomes that entry's passed count and, while
// the home page is loaded and holds the exercise, its wrong items' passed
// count there, whose statistics then load again. A failure changes nothing;
// a reply without passcnt keeps the passed counts.
class Net_WK_ExerciseSituation : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_WK_ExerciseSituation(std::shared_ptr<AnswerResultRecord> record, QObject *context = nullptr);

    std::shared_ptr<AnswerResultRecord> obj_AnswerResult;
    // The entry's identity, read when built.
    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
    int int_Exercise_Type = 0;
    int int_ShiCi_Id = -1;

private:
    void readReply() override;
    // The entry of this identity now; -1 when it is gone.
    int FunFindEntry() const;
};
