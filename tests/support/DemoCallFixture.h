#pragma once

#include "Public/Net/ReplyEnvelope.h"

#include <QString>

#include <memory>

class QNetworkAccessManager;
class RequestEnvelope;
class StandInService;

// For tests that ask the demo stand-in over real HTTP, one envelope at a
// time, as the client asks it: a service with the demo data on loopback and
// a network to post to it. A test class inherits it next to QObject.
class DemoCallFixture
{
protected:
    DemoCallFixture();
    ~DemoCallFixture();

    // From init(): a fresh service with the demo loaded, listening; false
    // when it cannot load or listen.
    [[nodiscard]] bool startDemo();
    // From cleanup().
    void stopDemo();
    // The reply to the envelope, sent scrambled as the client sends it; an
    // empty reply when the exchange fails or takes longer than 5 s.
    ReplyEnvelope call(const RequestEnvelope &envelope);
    // The session of a sign-in with that name and password; "" when refused.
    QString signIn(const QString &userName = QStringLiteral("demo"),
                   const QString &password = QStringLiteral("123456"));

    std::unique_ptr<StandInService> m_service;

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
};
