#include "Public/Net/Net_Login_Other.h"

#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"

Net_Login_Other::Net_Login_Other(int type, const QString &code, Callback success, Callback failure,
                                 QObject *context)
    : fun_Success(std::move(success)), fun_Failure(std::move(failure))
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_GetSession"))
                     .add(QStringLiteral("code"), code)
                     .add(QStringLiteral("type"), type)
                     .toString();
    send([this] { onSession(); });
}

void Net_Login_Other::send(Callback success)
{
    m_net = new Net_Data(str_UpData, std::move(success), [this] { onFailure(); }, this);
    // A completion the transport tells nobody about still ends it; the end of
    // the first exchange does not, once the second is out.
    connect(m_net, &QObject::destroyed, this, [this] {
        if (!m_net)
            deleteLater();
    });
}

void Net_Login_Other::onSession()
{
    xml_Return = m_net->xml_Return;
    // Kept even if the second step fails: the open id is the account's.
    Var_Basic::Login_OpenId = xml_Return.text(QStringLiteral("openid"));
    str_UpData = RequestEnvelope(QStringLiteral("user.CG_SessionCk"))
                     .add(QStringLiteral("qelvxssid"), xml_Return.text(QStringLiteral("session")))
                     .toString();
    send([this] { onSignedIn(); });
}

void Net_Login_Other::onSignedIn()
{
    xml_Return = m_net->xml_Return;
    Var_Basic::User_Id = xml_Return.number(QStringLiteral("uid"));
    Var_Basic::User_Session = xml_Return.text(QStringLiteral("ssid"));
    Var_Basic::Login_Has_First = xml_Return.number(QStringLiteral("firstlogin"));
    deleteLater();
    if (fun_Success)
        fun_Success();
}

void Net_Login_Other::onFailure()
{
    xml_Return = m_net->xml_Return;
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}
