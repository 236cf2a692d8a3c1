#include "DivozOdedur/Net/Net_WK_PatSituation.h"

Net_WK_PatSituation::Net_WK_PatSituation(const PatSituationData &data, QObject *context)
    : ApiRequest(data.funsuccess, data.funfailure, context)
{
}
