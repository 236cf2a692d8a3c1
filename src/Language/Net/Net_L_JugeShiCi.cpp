#include "Language/Net/Net_L_JugeShiCi.h"

#include "Platform/Clock.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Xml.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyCap.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

namespace {

constexpr const char *JudgePath = "/soft/juzi.php";

QString speechHost()
{
    return Settings::hostBase(Settings::current().speechHost);
}

} // namespace

Net_L_JugeShiCi::Net_L_JugeShiCi(const QString &line, const QString &recognised, Callback success,
                                 Callback failure, QObject *parent)
    : QObject(parent), m_line(line), m_success(std::move(success)), m_failure(std::move(failure))
{
    Ass_Android_Back::FunRemove();

    m_reply = Net_Data::network()->get(QNetworkRequest(FunAddress(line, recognised)));
    connect(m_reply, &QNetworkReply::finished, this, &Net_L_JugeShiCi::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Net_L_JugeShiCi::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &Net_L_JugeShiCi::onBodyGrowing);
    if (m_reply->isFinished()) {
        // Already failed inside get(): still answered from the event loop.
        QMetaObject::invokeMethod(this, &Net_L_JugeShiCi::onFinished, Qt::QueuedConnection);
    }

    // The judge's own protocol sets no limit; without one a silent service
    // would keep the back key off and the drill blocked for good.
    m_bound = new ClockTimer(Settings::current().judgeTimeoutMs, true, this);
    connect(m_bound, &ClockTimer::timeout, this, &Net_L_JugeShiCi::onTimeout);
    m_bound->start();
}

Net_L_JugeShiCi::~Net_L_JugeShiCi()
{
    if (m_done)
        return;
    release(true);
    Ass_Android_Back::FunRegister();
}

QUrl Net_L_JugeShiCi::FunAddress(const QString &line, const QString &recognised)
{
    // Encoded here rather than by QUrlQuery, which leaves "+" as it is: a
    // service that reads "+" as a space would hear another text.
    const QByteArray query = "ju1=" + QUrl::toPercentEncoding(line) + "&ju2=" + QUrl::toPercentEncoding(recognised);
    QUrl address(speechHost() + QLatin1String(JudgePath));
    address.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return address;
}

void Net_L_JugeShiCi::release(bool abort)
{
    m_done = true;
    if (m_bound)
        m_bound->stop();
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    if (!reply)
        return;
    disconnect(reply, nullptr, this, nullptr);
    if (abort)
        reply->abort();
    reply->deleteLater();
}

void Net_L_JugeShiCi::onBodyGrowing()
{
    if (m_done || !m_reply)
        return;
    // One short element per character; a longer body is cut off as it
    // arrives rather than read whole.
    if (!ReplyCap::passed(m_reply, Settings::current().judgeMaxBytes))
        return;
    release(true);
    fail(Failure::Unreadable);
}

void Net_L_JugeShiCi::onFinished()
{
    if (m_done || !m_reply)
        return;
    QNetworkReply *reply = m_reply;
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QByteArray body = failed ? QByteArray() : reply->readAll();
    release(false);
    if (failed) {
        fail(Failure::Connection);
        return;
    }

    const QDomDocument document = Ass_Xml::FunRead(body);
    if (document.isNull()) {
        fail(Failure::Unreadable);
        return;
    }
    std::optional<JudgeReading> judged = JudgeReading::fromReply(document, JudgeReading::characterCount(m_line));
    if (!judged) {
        // Passing a line on a partial verdict would let an unjudged
        // character count as recited.
        fail(Failure::Unjudged);
        return;
    }
    xml_Return = document;
    reading = std::move(*judged);
    succeed();
}

void Net_L_JugeShiCi::onTimeout()
{
    if (m_done)
        return;
    release(true);
    fail(Failure::TimeOut);
}

void Net_L_JugeShiCi::succeed()
{
    Ass_Android_Back::FunRegister();
    const Callback callback = std::exchange(m_success, {});
    m_failure = {};
    // Last: the caller may delete this object from its callback.
    if (callback)
        callback();
}

void Net_L_JugeShiCi::fail(Failure why)
{
    failure = why;
    Ass_Android_Back::FunRegister();
    const Callback callback = std::exchange(m_failure, {});
    m_success = {};
    if (callback)
        callback();
}
