#pragma once

#include "Public/Net/ApiRequest.h"

// user.FB_UpdRead: the whole thread read on the service. Sent in the
// background; its reply and its failure are ignored, the local marks stay.
class Net_M_FeedbackHasLook : public ApiRequest
{
    Q_OBJECT
public:
    Net_M_FeedbackHasLook();
};
