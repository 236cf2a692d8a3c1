#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_ClassSendMsg: a message to a member of the class on show. The
// text goes escaped, as every typed value.
class Net_C_Send_Message : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Send_Message(const QString &text, int memberId, Callback success, Callback failure,
                       QObject *context = nullptr);
};
