#include "Class/Net/Net_C_Get_Placard.h"

#include <QTimer>

Net_C_Get_Placard::Net_C_Get_Placard(int, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    QTimer::singleShot(0, this, [this] { failAs(NetFailure::Refused); });
}
