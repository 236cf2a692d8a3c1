/*
 * Fetches one document record with a GET and reports it through one of two callbacks. The
 * constructor takes the back key away and starts the exchange, and onDone passes the body to
 * FunReadReply and copies the fields on success. Both outcomes end in finish, which restores the
 * back key, schedules the deletion and runs the callback.
 */
#include "DivozOdedur/Net/Net_WK_CreatePrintFile.h"

#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Decryption.h"
#include "Public/Net/BoundedReply.h"
#include "Public/Net/Net_Data.h"
#include "common/Settings.h"

#include <QNetworkAccessManager>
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
    // The 7 leading characters and the 7 filler ones must both be there, so a text under 14
    // characters fails before any decryption.
    if (text.size() < FillerAt + FillerCount)
        return false;
    // Characters 7 to 13 are dropped: what is decrypted is characters 0 to 6 followed by
    // everything from 14 on.
    const QString scrambled = text.left(FillerAt) + text.mid(FillerAt + FillerCount);
    const QString xml = Ass_Decryption::FunReturnDecryption(scrambled, &ok);
    if (!ok)
        return false;
    ReplyEnvelope reply = ReplyEnvelope::fromXml(xml.toUtf8());
    // Handed out before the status check, so xml_Return also holds a reply that decrypted well but
    // reports a failure, while the document stays untouched.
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
    // The bound cancels the request rather than leave it running, so it
    // holds no connection that later requests need.
    const Settings &settings = Settings::current();
    m_exchange = new BoundedReply(Net_Data::network()->get(QNetworkRequest(url)), settings.replyMaxBytes,
                                  settings.requestTimeoutMs, this);
    connect(m_exchange, &BoundedReply::done, this, &Net_WK_CreatePrintFile::onDone);
}

Net_WK_CreatePrintFile::~Net_WK_CreatePrintFile()
{
    if (m_exchange)
        m_exchange->abandon();
}

void Net_WK_CreatePrintFile::onDone(bool ok, const QByteArray &body)
{
    Document document;
    if (!ok || !FunReadReply(body, document, &xml_Return)) {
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
    // Set before anything else, so a second call returns at once. deleteLater only takes effect
    // back in the event loop, so a callback can still read the result fields, and the back key
    // returns even when the context is gone.
    m_done = true;
    deleteLater();
    Ass_Android_Back::FunRegister();
    // m_context is null both when no context was given and when it has been destroyed;
    // m_hasContext tells the two apart.
    if (m_hasContext && !m_context)
        return;
    // Moved into locals, so the running callback does not depend on this object's members.
    const Callback success = std::exchange(m_success, {});
    const Callback failure = std::exchange(m_failure, {});
    const Callback &callback = ok ? success : failure;
    if (callback)
        callback();
}
