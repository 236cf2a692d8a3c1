#include "support/Settle.h"

#include "Public/Net/Net_Data.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace TestSupport {

bool settle(int waitMs)
{
    // A request may still be a queued call; qWaitFor looks before it runs events.
    QCoreApplication::processEvents();
    QNetworkAccessManager *manager = Net_Data::network();
    return QTest::qWaitFor([manager] {
        flushDeletes();
        return manager->findChildren<QNetworkReply *>().isEmpty();
    }, waitMs);
}

} // namespace TestSupport
