#include "MathCount/Net/Net_MC_AgainstSituation.h"

Net_MC_AgainstSituation::Net_MC_AgainstSituation(const std::shared_ptr<AgainstResultData> &record, QObject *context)
    : ApiRequest(record ? record->funsuccess : Callback(), record ? record->funfailure : Callback(), context)
{
}
