#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.CT_GetFirstPage: the wrong-question book's overview, loaded once per
// sign-in under Var_Net::Net_WK_Detail_Success. In state 2 it succeeds before
// the constructor returns; in state 1 it waits frame by frame for the load in
// flight and sends its own when that one fails. Fills the book's flags,
// subject counts and wrong-item exercises, and empties the print caches.
class Net_WK_Detail : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_WK_Detail(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;
};
