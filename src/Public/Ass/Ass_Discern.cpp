/*
 * Posts the strokes as a form and reports the outcome through one callback. Three ways lead to
 * finish(): the reply ending, the body growing past the cap, and the timer. Each takes the reply
 * out of m_reply first, so a late signal finds null and returns, and finish() lets only its first
 * caller through. Answer, time-out and the object's own deletion all come from the event loop, so
 * one must be running.
 */
#include "Public/Ass/Ass_Discern.h"

#include "Public/Ass/Ass_Tools_23.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyCap.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace {

constexpr const char *RecognizerPath = "/soft/appink.php";

QByteArray formField(const QString &name, const QString &value)
{
    // Encoding both sides keeps an & or = inside a value from splitting the form.
    return QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
}

QString contentHost()
{
    return Settings::hostBase(Settings::current().contentHost);
}

} // namespace

Ass_Discern::Ass_Discern(QObject *parent) : QObject(parent) {}

Ass_Discern::~Ass_Discern()
{
    if (m_reply) {
        // abort() emits finished, which must not reach an object that is being destroyed.
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

QString Ass_Discern::FunStrokeText(const StrokeList &strokes)
{
    QStringList written;
    written.reserve(strokes.size());
    for (const QList<int> &stroke : strokes) {
        QStringList numbers;
        numbers.reserve(stroke.size());
        for (const int number : stroke)
            numbers.append(QString::number(number));
        written.append(numbers.join(QLatin1String(SEP1)));
    }
    return written.join(QLatin1String(SEP2));
}

void Ass_Discern::sendCharsToServer(const StrokeList &strokes, DiscernCallback callback, const QString &tag)
{
    backFun = std::move(callback);
    func = tag;

    QNetworkRequest request(QUrl(contentHost() + QLatin1String(RecognizerPath)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = formField(QStringLiteral("type"), QStringLiteral("1")) + '&'
                            + formField(QStringLiteral("wd"), FunStrokeText(strokes));
    m_reply = Net_Data::network()->post(request, body);
    connect(m_reply, &QNetworkReply::finished, this, &Ass_Discern::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Ass_Discern::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &Ass_Discern::onBodyGrowing);
    // Should finished be delivered as well, whichever call comes second finds m_reply null and
    // returns.
    if (m_reply->isFinished()) {
        // Already failed inside post(): still answered from the event loop.
        QMetaObject::invokeMethod(this, &Ass_Discern::onFinished, Qt::QueuedConnection);
    }

    m_timer = new QTimer(this);
    // Not restarted when data arrives, so the limit covers the whole exchange rather than the
    // pauses in it.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_reply) {
            // Disconnected first, since the finished signal from abort() would otherwise enter
            // onFinished in the middle of this handler.
            disconnect(m_reply, nullptr, this, nullptr);
            m_reply->abort();
            m_reply->deleteLater();
            m_reply = nullptr;
        }
        finish({});
    });
    m_timer->start(Settings::current().recognizerTimeoutMs);
}

void Ass_Discern::onBodyGrowing()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Ten candidates take well under a hundred bytes; a longer answer is cut
    // off as it arrives rather than read whole.
    if (!ReplyCap::passed(reply, Settings::current().recognizerMaxBytes))
        return;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    finish({});
}

void Ass_Discern::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    // The deletion waits for the event loop, so the error and the body can still be read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        finish({});
        return;
    }
    finish(Ass_Tools_23::getStrFromJsonStr(QString::fromUtf8(reply->readAll())));
}

void Ass_Discern::finish(const QStringList &candidates)
{
    if (m_done)
        return;
    m_done = true;
    if (m_timer)
        m_timer->stop();
    // Moved out before the call, so whatever the callback captured is released when this function
    // returns, not only when the object is deleted.
    const DiscernCallback callback = std::exchange(backFun, {});
    if (callback)
        callback(candidates, func);
    // Deferred because finish() runs inside this object's own slots and its timer's signal.
    deleteLater();
}
