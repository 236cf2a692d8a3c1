#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.FB_Get: the feedback thread into Var_Mine, under Var_Net::Net_M_Feedback_Success.
// By the flag: 2 succeeds before the constructor returns, 1 waits for the
// load in flight, 0 sends. An item without an answer is an open question.
class Net_M_Feedback : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_M_Feedback(Callback success, Callback failure, QObject *context = nullptr);

    // How much of a reply is taken: items past the first MaxItems and text
    // past MaxTextLength characters are cut, not refused.
    static constexpr int MaxItems = 500;
    static constexpr int MaxTextLength = 2000;

private:
    void readReply() override;
};
