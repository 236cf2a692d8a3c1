#pragma once

#include "Public/Net/ApiRequest.h"

// user.GetUInfo: loads the user record of the session that was current when
// the object was built. Every field of the record is written, a missing
// numeric field as 0 and a missing text as "".
class Net_Start : public ApiRequest
{
    Q_OBJECT
public:
    Net_Start(Callback success, Callback failure, QObject *context = nullptr);

private:
    void readReply() override;
};
