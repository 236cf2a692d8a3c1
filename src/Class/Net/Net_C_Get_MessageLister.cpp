#include "Class/Net/Net_C_Get_MessageLister.h"

#include <QTimer>

Net_C_Get_MessageLister::Net_C_Get_MessageLister(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    QTimer::singleShot(0, this, [this] { failAs(NetFailure::Refused); });
}
