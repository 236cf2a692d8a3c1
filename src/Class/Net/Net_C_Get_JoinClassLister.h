#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.CG_GetInvitation: the join requests waiting on the class on show,
// loaded once per room opening under Var_Net::Net_C_Get_JoinClassLister_Success
// into Var_Class. The request keeps the opening it was built under: a reply
// that comes once another room has opened is dropped, and the flag, which
// is that room's by then, is left alone.
class Net_C_Get_JoinClassLister : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_JoinClassLister(Callback success, Callback failure, QObject *context = nullptr);

    // A reply date carries the year, month and day, and maybe a time after.
    static constexpr int DateLength = 10;

private:
    void readReply() override;
    bool stale() const override;

    int m_opening = 0;
};
