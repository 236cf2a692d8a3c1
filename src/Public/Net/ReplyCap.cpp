/*
 * Tells whether a reply has outgrown its cap: exactly cap bytes still fit, and without a declared
 * length only the bytes waiting to be read count.
 */
#include "Public/Net/ReplyCap.h"

#include <QNetworkReply>

bool ReplyCap::passed(const QNetworkReply *reply, qint64 cap)
{
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    return reply->bytesAvailable() > cap || (declared.isValid() && declared.toLongLong() > cap);
}
