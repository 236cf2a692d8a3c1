#pragma once

#include "Public/Net/ApiRequest.h"

// user.ST_Vupd: tells the service that this platform runs the installed
// version. Nothing is read back and the result is ignored.
class Net_VersionUpData : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_VersionUpData(QObject *context = nullptr);
};
