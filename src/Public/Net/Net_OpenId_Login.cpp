#include "Public/Net/Net_OpenId_Login.h"

#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"

Net_OpenId_Login::Net_OpenId_Login(Callback success, Callback failure, QObject *context)
    : fun_Success(std::move(success)), fun_Failure(std::move(failure))
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_Openidck"))
                     .add(QStringLiteral("openid"), Var_Basic::Login_OpenId)
                     .toString();
    m_net = new Net_Data(
        str_UpData, [this] { onSuccess(); }, [this] { onFailure(); }, this);
    // A completion the transport tells nobody about (signed in elsewhere) still ends it.
    connect(m_net, &QObject::destroyed, this, &QObject::deleteLater);
}

void Net_OpenId_Login::onSuccess()
{
    xml_Return = m_net->xml_Return;
    Var_Basic::User_Id = xml_Return.number(QStringLiteral("uid"));
    Var_Basic::User_Session = xml_Return.text(QStringLiteral("ssid"));
    Var_Basic::Login_Has_First = xml_Return.number(QStringLiteral("firstlogin"));
    deleteLater();
    if (fun_Success)
        fun_Success();
}

void Net_OpenId_Login::onFailure()
{
    xml_Return = m_net->xml_Return;
    // A refused or unreachable open id is not tried again at the next start.
    Var_Basic::Login_OpenId.clear();
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}
