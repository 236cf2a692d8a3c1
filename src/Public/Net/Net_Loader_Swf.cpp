#include "Public/Net/Net_Loader_Swf.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyCap.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

Net_Loader_Swf::Net_Loader_Swf(const QString &address, Callback success, Callback failure, QObject *parent)
    : QObject(parent), m_success(std::move(success)), m_failure(std::move(failure))
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Answered from the event loop like a load, so a caller that starts
        // the next load in its callback never nests inside this constructor.
        QMetaObject::invokeMethod(this, [this] { finish(false); }, Qt::QueuedConnection);
        return;
    }
    m_reply = Net_Data::network()->get(QNetworkRequest(url));
    connect(m_reply, &QNetworkReply::finished, this, &Net_Loader_Swf::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Net_Loader_Swf::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &Net_Loader_Swf::onBodyGrowing);
}

Net_Loader_Swf::~Net_Loader_Swf()
{
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Net_Loader_Swf::onBodyGrowing()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    if (!ReplyCap::passed(reply, Settings::current().pictureMaxBytes))
        return;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    finish(false);
}

void Net_Loader_Swf::onFinished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        finish(false);
        return;
    }
    DisplayObject *built = SymbolLibrary::instance().createFromJson(reply->readAll());
    movie_Swf = qobject_cast<MovieClip *>(built);
    if (!movie_Swf) {
        // A sprite or a button has no frames to play.
        delete built;
        finish(false);
        return;
    }
    finish(true);
}

void Net_Loader_Swf::finish(bool ok)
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
