#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_SetTxLxnr: stores the mode just chosen (LL_StudyDetail when built)
// for the chosen book; the reply holds every counter of that mode, copied in
// by place before the success callback runs. A failure changes nothing; the
// caller puts the former mode back.
class Net_LL_ChangeDoDetail : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_ChangeDoDetail(Callback success, Callback failure, QObject *context = nullptr);

    int int_BookId = 0;
    int int_StudyDetail = 0;

private:
    void readReply() override;
};
