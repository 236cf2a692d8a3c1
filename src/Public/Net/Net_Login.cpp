#include "Public/Net/Net_Login.h"

#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"

Net_Login::Net_Login(Callback success, Callback failure, QObject *context)
    : fun_Success(std::move(success)), fun_Failure(std::move(failure))
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);
    str_UpData = RequestEnvelope(QStringLiteral("user.PCLogin"))
                     .add(QStringLiteral("username"), Var_Basic::User_Name)
                     .add(QStringLiteral("password"), Var_Basic::User_Password)
                     .add(QStringLiteral("flag"), Var_Basic::System_Type == 1 ? 4 : 1)
                     .toString();
    m_net = new Net_Data(
        str_UpData, [this] { onSuccess(); }, [this] { onFailure(); }, this);
    // A completion the transport tells nobody about (signed in elsewhere) still ends it.
    connect(m_net, &QObject::destroyed, this, &QObject::deleteLater);
}

void Net_Login::onSuccess()
{
    xml_Return = m_net->xml_Return;
    Var_Basic::User_Id = xml_Return.number(QStringLiteral("uid"));
    Var_Basic::User_Session = xml_Return.text(QStringLiteral("ssid"));
    Var_Basic::Login_Has_First = xml_Return.number(QStringLiteral("firstlogin"));
    deleteLater();
    if (fun_Success)
        fun_Success();
}

void Net_Login::onFailure()
{
    xml_Return = m_net->xml_Return;
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}
