#pragma once

#include "Public/Net/ReplyEnvelope.h"
#include "Public/Var/Var_Basic.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Net_Data;

// What every request object shares: it sends str_UpData through the
// transport, copies the reply's fields (readReply) before fun_Success runs,
// and deletes itself once completed, also when the transport tells nobody
// (signed in elsewhere). With a context, the request is dropped when the
// context goes: nothing more is copied, sent or called.
class ApiRequest : public QObject
{
    Q_OBJECT
public:
    QString str_UpData;
    // The reply of the exchange last completed; on a refusal the refusing reply.
    ReplyEnvelope xml_Return;
    Callback fun_Success;
    Callback fun_Failure;

protected:
    ApiRequest(Callback success, Callback failure, QObject *context);

    // Sends str_UpData; its success reads the reply and ends the request.
    void send();
    // Sends str_UpData; its success runs `next` with xml_Return filled, which
    // sends the next step or calls succeed().
    void sendStep(Callback next);
    void succeed();
    // Ends the request as failed over a reply that came but cannot be used
    // (failure type Unreadable).
    void failUnreadable();
    // Ends the request as failed with that failure type.
    void failAs(NetFailure::Type type);
    // From here on the request outlives its exchange, for the loads that
    // follow the reply; it then ends only through succeed() or failAs().
    void holdAfterExchange() { m_held = true; }
    // The context went: its deferred delete may come after a reply or a
    // load that follows it, which must then call nobody.
    bool dropped() const { return m_hasContext && !m_context; }

    // Copies the reply into the shared state; xml_Return is filled.
    virtual void readReply() {}
    // Runs before fun_Failure; xml_Return is filled.
    virtual void readFailure() {}
    // The reply fields of every sign-in: uid, ssid and firstlogin.
    void readSignIn();
    // A reply that must no longer be copied (it answers an earlier sign-in)
    // ends the request through dropStale() instead.
    virtual bool stale() const { return false; }
    virtual void dropStale();

private:
    void fail();

    QPointer<Net_Data> m_net;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    bool m_held = false;
};
