#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_ClassMsgPage: one page of the conversation with a member of the
// class on show, newest first; the conversation screen reads the reply
// (`item`s with type, message and dt, and `next`). A reply that comes after
// another room has opened fails instead.
class Net_C_Get_Message : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_Message(int page, int memberId, Callback success, Callback failure, QObject *context = nullptr);

    const int int_Page;
    const int int_MemberId;
    // The room opening this page was asked under.
    const int int_Opening;

private:
    bool stale() const override;
};
