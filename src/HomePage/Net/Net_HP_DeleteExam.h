#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_DelTopic: deletes one question of the open custom list on the
// server. The question's id is read from Custom_Exam_Id when the object is
// built; it changes no state, the caller updates the list on success.
class Net_HP_DeleteExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_DeleteExam(int index, Callback success, Callback failure, QObject *context = nullptr);

    // The question it deletes, for the caller to find it again on success.
    int int_Exam_Id = 0;
};
