#include "Public/Net/BoundedReply.h"

#include "Public/Net/ReplyCap.h"

#include <QNetworkReply>

#include <utility>

BoundedReply::BoundedReply(QNetworkReply *reply, qint64 cap, int boundMs, QObject *parent)
    : QObject(parent), m_reply(reply), m_cap(cap)
{
    connect(reply, &QNetworkReply::finished, this, &BoundedReply::onFinished);
    connect(reply, &QNetworkReply::metaDataChanged, this, &BoundedReply::onBodyGrowing);
    connect(reply, &QNetworkReply::readyRead, this, &BoundedReply::onBodyGrowing);
    // A reply that ended before it was handed over has no finished() to come.
    if (reply->isFinished())
        QMetaObject::invokeMethod(this, &BoundedReply::onFinished, Qt::QueuedConnection);
    m_bound.setSingleShot(true);
    m_bound.setInterval(boundMs);
    connect(&m_bound, &ClockTimer::timeout, this, [this] { report(false, {}); });
    m_bound.start();
}

BoundedReply::~BoundedReply()
{
    abandon();
}

void BoundedReply::abandon()
{
    m_over = true;
    drop();
}

void BoundedReply::onBodyGrowing()
{
    if (m_reply && ReplyCap::passed(m_reply, m_cap))
        report(false, {});
}

void BoundedReply::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (m_over || !reply)
        return;
    if (reply->error() != QNetworkReply::NoError || ReplyCap::passed(reply, m_cap)) {
        report(false, {});
        return;
    }
    // The cap is checked as the body grows; this read is within it.
    report(true, reply->readAll());
}

void BoundedReply::report(bool ok, const QByteArray &body)
{
    if (std::exchange(m_over, true))
        return;
    drop();
    // Last: the receiver may delete this object.
    emit done(ok, body);
}

void BoundedReply::drop()
{
    m_bound.stop();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        // Disconnected first: an abort finishes the reply synchronously.
        disconnect(reply, nullptr, this, nullptr);
        if (!reply->isFinished())
            reply->abort();
        reply->deleteLater();
    }
}
