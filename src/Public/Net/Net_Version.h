#pragma once

#include "Public/Net/ApiRequest.h"

// user.GetVersionSS: asks for the newest version. The reply's `version` and
// `url` go to Var_Basic::Version_Net and Version_Net_Address; a failure is
// ignored.
class Net_Version : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_Version(QObject *context = nullptr);

private:
    void readReply() override;
};
