#include "DivozOdedur/Net/Net_WK_CreatePrintFile.h"

#include "Platform/Clock.h"
#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Decryption.h"
#include "Public/Net/Net_Data.h"
#include "Public/Net/ReplyCap.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>

#include <utility>

QString Net_WK_CreatePrintFile::FunQuery(int userId, const QList<int> &topicIds)
{
    QStringList ids;
    ids.reserve(topicIds.size());
    for (int id : topicIds)
        ids.append(QString::number(id));
    return QStringLiteral("uid=%1&topicids=%2").arg(userId).arg(ids.join(QLatin1Char(',')));
}

bool Net_WK_CreatePrintFile::FunReadReply(const QByteArray &body, Document &document, ReplyEnvelope *parsed)
{
    // A trailing line break of the service's page is not part of the reply.
    qsizetype end = body.size();
    while (end > 0 && (body.at(end - 1) == '\n' || body.at(end - 1) == '\r' || body.at(end - 1) == ' '))
        --end;
    bool ok = false;
    const QString text = QString::fromLatin1(body.constData(), end);
    if (text.size() < FillerAt + FillerCount)
        return false;
    const QString scrambled = text.left(FillerAt) + text.mid(FillerAt + FillerCount);
    const QString xml = Ass_Decryption::FunReturnDecryption(scrambled, &ok);
    if (!ok)
        return false;
    ReplyEnvelope reply = ReplyEnvelope::fromXml(xml.toUtf8());
    if (parsed)
        *parsed = reply;
    if (reply.status() != ReplyEnvelope::Status::Done)
        return false;
    document.id = reply.number(QStringLiteral("id"));
    document.date = reply.text(QStringLiteral("dt"));
    document.address = reply.text(QStringLiteral("uri"));
    return true;
}

Net_WK_CreatePrintFile::Net_WK_CreatePrintFile(const QList<int> &topicIds, Callback success, Callback failure,
                                               QObject *context)
    : m_success(std::move(success)), m_failure(std::move(failure)), m_context(context),
      m_hasContext(context != nullptr)
{
    Ass_Android_Back::FunRemove();

    QUrl url(Settings::hostBase(Settings::current().signInHost) + QLatin1String(Path));
    url.setQuery(FunQuery(Var_Basic::User_Id, topicIds), QUrl::StrictMode);
    m_reply = Net_Data::network()->get(QNetworkRequest(url));
    connect(m_reply, &QNetworkReply::finished, this, &Net_WK_CreatePrintFile::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Net_WK_CreatePrintFile::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &Net_WK_CreatePrintFile::onBodyGrowing);

    m_bound = new ClockTimer(Settings::current().requestTimeoutMs, true, this);
    connect(m_bound, &ClockTimer::timeout, this, &Net_WK_CreatePrintFile::onTimeout);
    m_bound->start();
}

Net_WK_CreatePrintFile::~Net_WK_CreatePrintFile()
{
    abandon();
}

void Net_WK_CreatePrintFile::abandon()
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

void Net_WK_CreatePrintFile::onBodyGrowing()
{
    if (m_done || !m_reply || !ReplyCap::passed(m_reply, Settings::current().replyMaxBytes))
        return;
    abandon();
    finish(false);
}

void Net_WK_CreatePrintFile::onTimeout()
{
    if (m_done)
        return;
    // Cancelled, not left running, so it holds no connection that later
    // requests need.
    abandon();
    finish(false);
}

void Net_WK_CreatePrintFile::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (m_done || !reply)
        return;
    m_reply = nullptr;
    m_bound->stop();
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || ReplyCap::passed(reply, Settings::current().replyMaxBytes)) {
        finish(false);
        return;
    }
    Document document;
    if (!FunReadReply(reply->readAll(), document, &xml_Return)) {
        finish(false);
        return;
    }
    int_CreateFile_Id = document.id;
    str_CreateFile_Date = document.date;
    str_CreateFile_Address = document.address;
    finish(true);
}

void Net_WK_CreatePrintFile::finish(bool ok)
{
    if (m_done)
        return;
    m_done = true;
    deleteLater();
    Ass_Android_Back::FunRegister();
    if (m_hasContext && !m_context)
        return;
    const Callback success = std::exchange(m_success, {});
    const Callback failure = std::exchange(m_failure, {});
    const Callback &callback = ok ? success : failure;
    if (callback)
        callback();
}
