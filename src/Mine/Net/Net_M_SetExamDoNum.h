#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_UpdCntpertime: stores the questions per practice run that
// Set_Exam_DoNum holds now. Sent in the background; nobody waits for its
// answer, and a failure leaves the local number as it is.
class Net_M_SetExamDoNum : public ApiRequest
{
    Q_OBJECT
public:
    Net_M_SetExamDoNum();
};
