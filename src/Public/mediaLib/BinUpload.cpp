#include "Public/mediaLib/BinUpload.h"

#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyCap.h"
#include "Public/Net/ReplyEnvelope.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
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
    m_bound.setSingleShot(true);
    connect(&m_bound, &ClockTimer::timeout, this, [this] { finish(false); });
}

BinUpload::~BinUpload()
{
    if (QNetworkReply *reply = m_reply) {
        disconnect(reply, nullptr, this, nullptr);
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
}

void BinUpload::send(const QString &address, const QByteArray &bytes)
{
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(ContentType));
    m_reply = Net_Data::network()->post(request, bytes);
    connect(m_reply, &QNetworkReply::finished, this, &BinUpload::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &BinUpload::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &BinUpload::onBodyGrowing);
    if (m_reply->isFinished())
        QMetaObject::invokeMethod(this, &BinUpload::onFinished, Qt::QueuedConnection);
    m_bound.setInterval(Settings::current().requestTimeoutMs);
    m_bound.start();
}

void BinUpload::onBodyGrowing()
{
    if (m_reply && ReplyCap::passed(m_reply, Settings::current().replyMaxBytes))
        finish(false);
}

void BinUpload::onFinished()
{
    if (!m_reply || m_over)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        finish(false);
        return;
    }
    const ReplyEnvelope reply = ReplyEnvelope::fromBody(m_reply->readAll(), Settings::current().scrambleShift);
    finish(reply.status() == ReplyEnvelope::Status::Done);
}

void BinUpload::finish(bool ok)
{
    if (std::exchange(m_over, true))
        return;
    m_bound.stop();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
    deleteLater();
    const Done done = std::exchange(m_done, {});
    if (done && m_owner)
        done(ok);
}
