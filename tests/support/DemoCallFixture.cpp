/*
 * Talks HTTP to a service living in the same process: an envelope is scrambled, posted as a form
 * body, and the reply body is turned back into an envelope. startDemo() must have succeeded first,
 * because call() uses both the service and the network manager it creates. signIn() is one such
 * call that keeps a single field of the reply.
 */
#include "support/DemoCallFixture.h"

#include "Public/Net/RequestEnvelope.h"
#include "common/Scramble.h"
#include "common/Settings.h"
#include "standin/StandInService.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>

DemoCallFixture::DemoCallFixture() = default;

DemoCallFixture::~DemoCallFixture() = default;

bool DemoCallFixture::startDemo()
{
    m_network = std::make_unique<QNetworkAccessManager>();
    m_service = std::make_unique<StandInService>(Settings());
    return m_service->loadDemo() && m_service->listen();
}

void DemoCallFixture::stopDemo()
{
    m_service.reset();
    m_network.reset();
}

ReplyEnvelope DemoCallFixture::call(const RequestEnvelope &envelope)
{
    const Settings settings;
    QNetworkRequest request(QUrl(m_service->apiUrl()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QString body = Scramble::wrapRequest(envelope.toString(), settings.scrambleShift, settings.fillerAlphabet);
    QNetworkReply *reply = m_network->post(request, body.toLatin1());
    // Replies live until stopDemo() resets the manager, not just for one call.
    reply->setParent(m_network.get());
    // A reply already finished has emitted its signal, and a spy made afterwards would wait for
    // nothing.
    if (!reply->isFinished()) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!finished.wait(5000))
            return {};
    }
    if (reply->error() != QNetworkReply::NoError)
        return {};
    return ReplyEnvelope::fromBody(reply->readAll(), settings.scrambleShift);
}

QString DemoCallFixture::signIn(const QString &userName, const QString &password)
{
    RequestEnvelope login(QStringLiteral("user.PCLogin"));
    login.add(QStringLiteral("username"), userName)
        .add(QStringLiteral("password"), password)
        .add(QStringLiteral("flag"), 4);
    return call(login).text(QStringLiteral("ssid"));
}
