#pragma once

#include "Public/Net/ApiRequest.h"

// user.CT_DelPrintDoc: removes the printed document at that index of the
// history (Var_DivozOdedur's PrintFile_ arrays) on the server. The reply is
// read for success only; the caller changes the history after it.
class Net_WK_DeletePrintFile : public ApiRequest
{
    Q_OBJECT
public:
    Net_WK_DeletePrintFile(int index, Callback success, Callback failure, QObject *context = nullptr);
};
