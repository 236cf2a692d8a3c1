#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.CG_ClassMsgList: the signed-in user's conversations in the class on
// show, loaded once per room opening under
// Var_Net::Net_C_Get_MessageLister_Success into Var_Class. A reply that
// comes after another room has opened belongs to no room on show and is
// dropped.
class Net_C_Get_MessageLister : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_MessageLister(Callback success, Callback failure, QObject *context = nullptr);

    // The room opening this load was built under.
    const int int_Opening;

private:
    void readReply() override;
    bool stale() const override;
};
