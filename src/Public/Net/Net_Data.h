#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The one transport of API requests. Constructing it scrambles the request
// text, POSTs it to Var_Basic::Net_Address and switches the back key off; the
// first of reply, HTTP error or time-out completes it, switches the key on
// again and runs at most one callback. It deletes itself after the callback.
// The time-out cancels the exchange, so a service that never answers cannot
// use up the connections that later requests need.
//
// Failure types (NetFailure) in Var_Basic::Net_Failure_Type: 1 refused (xml_Return holds
// the refusing reply), 2 unreadable reply (also one whose body passes the
// reply cap of the settings: the exchange is aborted there), 3 HTTP error (TLS errors included,
// never ignored), 4 time-out. A reply carrying -1 shows the signed-in-
// elsewhere notice and runs no callback; from then on every completion is
// ignored until the start screen resets the flag. Quitting the application
// aborts an exchange still out and deletes it, with no callback.
class Net_Data : public QObject
{
    Q_OBJECT
public:
    // With a context, the callbacks are skipped once the context is gone
    // (the key is still switched on).
    Net_Data(const QString &requestText, Callback success, Callback failure, QObject *context = nullptr);
    ~Net_Data() override;

    ReplyEnvelope xml_Return;
    // The body as posted: scrambled text with its filler.
    QString str_Body;
    QTimer *timer_WaitingTime = nullptr;

    // Filler after the first 8 characters of a request, after the first 7 of a reply.
    static constexpr int RequestFillerAt = 8;
    static constexpr int RequestFillerCount = 13;
    static constexpr int ReplyFillerAt = 7;
    static constexpr int ReplyFillerCount = 7;

    static QNetworkAccessManager *network();

private:
    void onFinished();
    void onBodyGrowing();
    void onTimeout();
    void onQuit();
    void disarm();
    void fail(NetFailure::Type type);
    void finish(const Callback &callback);

    Callback m_success;
    Callback m_failure;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    QPointer<QNetworkReply> m_reply;
    bool m_done = false;
};
