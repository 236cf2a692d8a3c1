/*
 * Posts one buffer and boils the outcome down to a single yes or no. uploadData builds the object
 * and sends; the exchange's done signal leads to finish, which reports and schedules deletion. The
 * owner is only watched, not used as the parent.
 */
#include "Public/mediaLib/BinUpload.h"

#include "Public/Net/BoundedReply.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyEnvelope.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

BinUpload *BinUpload::uploadData(QObject *owner, const QString &address, const QByteArray &bytes, Done done)
{
    auto *upload = new BinUpload(owner, std::move(done));
    upload->send(address, bytes);
    return upload;
}

BinUpload::BinUpload(QObject *owner, Done done)
    : QObject(Net_Data::network()), m_owner(owner), m_done(std::move(done))
{
}

BinUpload::~BinUpload()
{
    if (m_exchange)
        m_exchange->abandon();
}

void BinUpload::send(const QString &address, const QByteArray &bytes)
{
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(ContentType));
    const Settings &settings = Settings::current();
    m_exchange = new BoundedReply(Net_Data::network()->post(request, bytes), settings.replyMaxBytes,
                                  settings.requestTimeoutMs, this);
    // The exchange must succeed and the reply's own status must be Done; a failed exchange's body
    // is not parsed.
    connect(m_exchange, &BoundedReply::done, this, [this](bool ok, const QByteArray &body) {
        finish(ok
               && ReplyEnvelope::fromBody(body, Settings::current().scrambleShift).status()
                      == ReplyEnvelope::Status::Done);
    });
}

void BinUpload::finish(bool ok)
{
    // Only the first call gets past this, so a second outcome cannot report again.
    if (std::exchange(m_over, true))
        return;
    deleteLater();
    // Taken out of the member before it runs; the object itself lasts until the event loop handles
    // deleteLater.
    const Done done = std::exchange(m_done, {});
    if (done && m_owner)
        done(ok);
}
