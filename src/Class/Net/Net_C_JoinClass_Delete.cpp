#include "Class/Net/Net_C_JoinClass_Delete.h"

#include <QTimer>

Net_C_JoinClass_Delete::Net_C_JoinClass_Delete(int, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    QTimer::singleShot(0, this, [this] { failAs(NetFailure::Refused); });
}
