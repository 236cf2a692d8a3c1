#include "Public/Net/MediaLoad.h"

#include "Platform/Clock.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyCap.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

MediaLoad::MediaLoad(Callback success, Callback failure, QObject *parent)
    : QObject(parent), m_success(std::move(success)), m_failure(std::move(failure))
{
}

MediaLoad::~MediaLoad()
{
    abandon();
}

void MediaLoad::start(const QUrl &url, qint64 cap)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Answered from the event loop like a load, so a caller that starts
        // the next load in its callback never nests inside the constructor.
        QMetaObject::invokeMethod(this, [this] { finish(false); }, Qt::QueuedConnection);
        return;
    }
    m_cap = cap;
    m_reply = Net_Data::network()->get(QNetworkRequest(url));
    connect(m_reply, &QNetworkReply::finished, this, &MediaLoad::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MediaLoad::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &MediaLoad::onBodyGrowing);
    // A host that never finishes the body would hold its caller's loading
    // overlay for ever.
    m_bound = new ClockTimer(Settings::current().mediaTimeoutMs, true, this);
    connect(m_bound, &ClockTimer::timeout, this, [this] {
        abandon();
        finish(false);
    });
    m_bound->start();
}

void MediaLoad::abandon()
{
    if (m_bound)
        m_bound->stop();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void MediaLoad::onBodyGrowing()
{
    if (!m_reply || !ReplyCap::passed(m_reply, m_cap))
        return;
    abandon();
    finish(false);
}

void MediaLoad::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    m_bound->stop();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || ReplyCap::passed(reply, m_cap)) {
        finish(false);
        return;
    }
    // The cap is checked as the body grows; this read is within it.
    finish(take(reply->readAll()));
}

void MediaLoad::finish(bool ok)
{
    if (m_done)
        return;
    m_done = true;
    const Callback success = std::exchange(m_success, {});
    const Callback failure = std::exchange(m_failure, {});
    const Callback &callback = ok ? success : failure;
    if (callback)
        callback();
}
