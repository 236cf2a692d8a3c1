#include "Class/Net/Net_C_DeleteMember.h"

#include <QTimer>

Net_C_DeleteMember::Net_C_DeleteMember(int, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    QTimer::singleShot(0, this, [this] { failAs(NetFailure::Refused); });
}
