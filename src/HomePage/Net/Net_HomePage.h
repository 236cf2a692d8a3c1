#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.DX_GetHomePage: the hub's data, loaded once per sign-in under
// Var_Net::Net_HomePage_Success. In state 2 it succeeds before the
// constructor returns, sending nothing; in state 1 it waits frame by frame
// for the load in flight and sends its own when that one fails. Fills the
// subscribed list and the catalogue of Var_HomePage, the date of today and
// the two answer modes of Var_Language.
class Net_HomePage : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_HomePage(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;
};
