#pragma once

#include "MathCount/AgainstResultData.h"
#include "Public/Net/ApiRequest.h"

#include <memory>

// The result of a versus run (user.CG_UplKsOffline for the local duel,
// user.CG_UplKsOnline for the recorded-opponent match), for the drill type
// MC_NowShow_Mold / MC_NowShow_Practice when it is built; once accepted, the
// drill type's versus record is brought up to date. Calls the record's
// funsuccess or funfailure.
class Net_MC_AgainstSituation : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_MC_AgainstSituation(const std::shared_ptr<AgainstResultData> &record, QObject *context = nullptr);
};
