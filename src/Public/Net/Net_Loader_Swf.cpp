/*
 * Downloads a symbol document through a BoundedReply and has the symbol library build it into a
 * movie clip. The constructor either starts the download or queues a failure; onDone() turns the
 * body into movie_Swf, and both routes end in finish(), which runs the matching callback.
 */
#include "Public/Net/Net_Loader_Swf.h"

#include "Platform/MovieClip.h"
#include "Platform/SymbolLibrary.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/BoundedReply.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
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
    m_reply = new BoundedReply(Net_Data::network()->get(QNetworkRequest(url)), Settings::current().pictureMaxBytes,
                               Settings::current().mediaTimeoutMs, this);
    connect(m_reply, &BoundedReply::done, this, &Net_Loader_Swf::onDone);
}

// m_reply is null once onDone() has run or when no request was made, so only a load still out is
// abandoned.
Net_Loader_Swf::~Net_Loader_Swf()
{
    if (m_reply)
        m_reply->abandon();
}

void Net_Loader_Swf::onDone(bool ok, const QByteArray &body)
{
    // Deleted later because this slot runs inside the reply's own signal.
    if (m_reply)
        m_reply->deleteLater();
    m_reply = nullptr;
    if (!ok) {
        finish(false);
        return;
    }
    DisplayObject *built = SymbolLibrary::instance().createFromJson(body);
    // Null both when nothing was built and when the root is no MovieClip; deleting a null pointer
    // below does nothing.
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
    // Both callbacks move into locals, so the running one does not live in this object and the
    // captures of both are released on return.
    const Callback success = std::exchange(m_success, {});
    const Callback failure = std::exchange(m_failure, {});
    const Callback &callback = ok ? success : failure;
    if (callback)
        callback();
}
