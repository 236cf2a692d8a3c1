#include "Public/Net/Net_Data.h"

#include "Public/Ass/Ass_Android_Back.h"
#include "Public/Ass/Ass_Encryption.h"
#include "Public/Ass/Ass_Net_Random.h"
#include "Public/Net/ReplyCap.h"
#include "Public/Show/Show_ExitTips.h"
#include "Public/Show/Show_Loading.h"
#include "common/Settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

QNetworkAccessManager *Net_Data::network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // Gone on quit, while the application is still whole: deleted only
        // with the application object, its connection thread at times
        // leaves an open connection behind.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, manager, &QObject::deleteLater);
    }
    return manager;
}

Net_Data::Net_Data(const QString &requestText, Callback success, Callback failure, QObject *context)
    : m_success(std::move(success)), m_failure(std::move(failure)), m_context(context),
      m_hasContext(context != nullptr)
{
    Ass_Android_Back::FunRemove();

    const QString scrambled = Ass_Encryption::FunReturnEncryption(requestText);
    str_Body = scrambled.left(RequestFillerAt) + Ass_Net_Random::FunAssRandom(RequestFillerCount)
               + scrambled.mid(RequestFillerAt);

    QNetworkRequest request{QUrl(Var_Basic::Net_Address)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain"));
    m_reply = network()->post(request, str_Body.toLatin1());
    connect(m_reply, &QNetworkReply::finished, this, &Net_Data::onFinished);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &Net_Data::onBodyGrowing);
    connect(m_reply, &QNetworkReply::readyRead, this, &Net_Data::onBodyGrowing);

    timer_WaitingTime = new QTimer(this);
    timer_WaitingTime->setSingleShot(true);
    timer_WaitingTime->setTimerType(Qt::PreciseTimer);
    timer_WaitingTime->setInterval(Settings::current().requestTimeoutMs);
    connect(timer_WaitingTime, &QTimer::timeout, this, &Net_Data::onTimeout);
    timer_WaitingTime->start();

    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Net_Data::onQuit);
}

Net_Data::~Net_Data()
{
    if (m_reply) {
        // Not cancelled: the exchange may still finish, unheard.
        disconnect(m_reply, nullptr, this, nullptr);
        connect(m_reply, &QNetworkReply::finished, m_reply, &QObject::deleteLater);
    }
}

void Net_Data::disarm()
{
    m_done = true;
    timer_WaitingTime->stop();
    if (m_reply)
        disconnect(m_reply, nullptr, this, nullptr);
    deleteLater();
}

void Net_Data::onQuit()
{
    // Quitting with the exchange out: nobody is left to hear it, and the
    // deletes queued here still run before the program ends.
    if (m_done)
        return;
    QNetworkReply *reply = m_reply;
    disarm();
    if (reply) {
        reply->abort();
        reply->deleteLater();
    }
}

void Net_Data::onFinished()
{
    if (m_done)
        return;
    QNetworkReply *reply = m_reply;
    disarm();
    reply->deleteLater();

    if (reply->error() != QNetworkReply::NoError) {
        if (Var_Basic::User_HasLoader_InOtherPlace == 1)
            return;
        fail(NetFailure::Connection);
        return;
    }

    xml_Return = ReplyEnvelope::fromBody(reply->readAll(), Settings::current().scrambleShift);
    if (Var_Basic::User_HasLoader_InOtherPlace == 1)
        return;

    switch (xml_Return.status()) {
    case ReplyEnvelope::Status::Done: {
        Ass_Android_Back::FunRegister();
        bool ok = false;
        const int studyTime = xml_Return.number(QStringLiteral("todaytime"), &ok);
        if (ok)
            Var_Basic::User_StudyTime = studyTime;
        finish(m_success);
        return;
    }
    case ReplyEnvelope::Status::Refused:
        fail(NetFailure::Refused);
        return;
    case ReplyEnvelope::Status::SignedInElsewhere:
        Var_Basic::User_HasLoader_InOtherPlace = 1;
        Show_Loading::FunRemove();
        new Show_ExitTips;
        return;
    case ReplyEnvelope::Status::Unreadable:
        fail(NetFailure::Unreadable);
        return;
    }
}

void Net_Data::onBodyGrowing()
{
    if (m_done || !m_reply)
        return;
    // Checked while the body arrives, not once it is whole: a reply of any
    // length would otherwise be taken into memory first.
    if (!ReplyCap::passed(m_reply, Settings::current().replyMaxBytes))
        return;
    QNetworkReply *reply = m_reply;
    disarm();
    reply->abort();
    reply->deleteLater();
    if (Var_Basic::User_HasLoader_InOtherPlace == 1)
        return;
    fail(NetFailure::Unreadable);
}

void Net_Data::onTimeout()
{
    if (m_done)
        return;
    QNetworkReply *reply = m_reply;
    disarm();
    // Cancelled, not left running: the manager opens only a few connections
    // to a host, and exchanges that never end would hold them all, so no
    // later request would ever be sent.
    if (reply) {
        m_reply = nullptr;
        reply->abort();
        reply->deleteLater();
    }
    if (Var_Basic::User_HasLoader_InOtherPlace == 1)
        return;
    fail(NetFailure::TimeOut);
}

void Net_Data::fail(NetFailure::Type type)
{
    Var_Basic::Net_Failure_Type = type;
    Ass_Android_Back::FunRegister();
    finish(m_failure);
}

void Net_Data::finish(const Callback &callback)
{
    if (m_hasContext && !m_context)
        return;
    if (callback)
        callback();
}
