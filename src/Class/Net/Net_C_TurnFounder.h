#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_TransferFounder: hands the signed-in user's founder role in the
// class on show over to one of its administrators. Changes nothing in the
// model.
class Net_C_TurnFounder : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_TurnFounder(int memberId, Callback success, Callback failure, QObject *context = nullptr);
};
