/*
 * Runs a request as one or more exchanges, each a Net_Data made by sendStep(). Its success copies
 * the reply and runs the next step; its failure goes through fail(). The paths that end a request
 * queue its deletion before they call back, so the object still exists while the callback runs.
 */
#include "Public/Net/ApiRequest.h"

#include "Public/Net/Net_Data.h"

ApiRequest::ApiRequest(Callback success, Callback failure, QObject *context)
    : fun_Success(std::move(success))
    , fun_Failure(std::move(failure))
    , m_context(context)
    , m_hasContext(context != nullptr)
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);
}

void ApiRequest::send()
{
    sendStep([this] {
        readReply();
        succeed();
    });
}

void ApiRequest::sendStep(Callback next)
{
    m_net = new Net_Data(
        str_UpData,
        [this, next = std::move(next)] {
            if (dropped())
                return;
            if (stale()) {
                dropStale();
                return;
            }
            xml_Return = m_net->xml_Return;
            next();
        },
        [this] { fail(); }, this);
    // The end of an exchange ends the request unless a next step is out.
    connect(m_net, &QObject::destroyed, this, [this] {
        // The QPointer is already null when destroyed() arrives, unless a later sendStep() has put
        // a newer exchange into m_net.
        if (!m_net && !m_held)
            deleteLater();
    });
}

void ApiRequest::succeed()
{
    deleteLater();
    if (fun_Success)
        fun_Success();
}

void ApiRequest::failUnreadable()
{
    failAs(NetFailure::Unreadable);
}

void ApiRequest::failAs(NetFailure::Type type)
{
    Var_Basic::Net_Failure_Type = type;
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}

void ApiRequest::dropStale()
{
    // Unlike failAs(), this leaves Net_Failure_Type as it was, and readFailure() does not run.
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}

void ApiRequest::fail()
{
    if (dropped())
        return;
    xml_Return = m_net->xml_Return;
    readFailure();
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}

void ApiRequest::readSignIn()
{
    Var_Basic::User_Id = xml_Return.number(QStringLiteral("uid"));
    Var_Basic::User_Session = xml_Return.text(QStringLiteral("ssid"));
    Var_Basic::Login_Has_First = xml_Return.number(QStringLiteral("firstlogin"));
}
