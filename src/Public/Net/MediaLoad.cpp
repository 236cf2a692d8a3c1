#include "Public/Net/MediaLoad.h"

#include "Public/Net/BoundedReply.h"
#include "Public/Net/Net_Data.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <utility>

MediaLoad::MediaLoad(Callback success, Callback failure, QObject *parent)
    : QObject(parent), m_success(std::move(success)), m_failure(std::move(failure))
{
}

MediaLoad::~MediaLoad()
{
    // The loader's own part is gone by now: nothing may reach take().
    if (m_exchange)
        m_exchange->abandon();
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
    // A host that never finishes the body would hold its caller's loading
    // overlay for ever.
    m_exchange = new BoundedReply(Net_Data::network()->get(QNetworkRequest(url)), cap,
                                  Settings::current().mediaTimeoutMs, this);
    connect(m_exchange, &BoundedReply::done, this,
            [this](bool ok, const QByteArray &body) { finish(ok && take(body)); });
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
