#include "Public/Net/Net_Stroll.h"

#include "Public/Net/Net_Data.h"
#include "Public/Net/RequestEnvelope.h"
#include "common/Settings.h"

namespace {

// Registration tells the two iOS types apart, unlike the sign-in.
int platformFlag()
{
    switch (Var_Basic::System_Type) {
    case 2:
        return 5;
    case 3:
        return 6;
    default:
        return 4;
    }
}

} // namespace

Net_Stroll::Net_Stroll(Callback success, Callback failure, QObject *context)
    : fun_Success(std::move(success)), fun_Failure(std::move(failure))
{
    if (context)
        connect(context, &QObject::destroyed, this, &QObject::deleteLater);
    // The service makes up the name and password of a guest.
    str_UpData = RequestEnvelope(QStringLiteral("user.PCReg"))
                     .add(QStringLiteral("username"), QString())
                     .add(QStringLiteral("password"), QString())
                     .add(QStringLiteral("email"), QString())
                     .add(QStringLiteral("autoreg"), 1)
                     .add(QStringLiteral("flag"), platformFlag())
                     .toString();
    m_net = new Net_Data(
        str_UpData, [this] { onSuccess(); }, [this] { onFailure(); }, this);
    // A completion the transport tells nobody about (signed in elsewhere) still ends it.
    connect(m_net, &QObject::destroyed, this, &QObject::deleteLater);
}

void Net_Stroll::onSuccess()
{
    xml_Return = m_net->xml_Return;
    Var_Basic::User_Id = xml_Return.number(QStringLiteral("uid"));
    Var_Basic::User_Session = xml_Return.text(QStringLiteral("ssid"));
    Var_Basic::User_Name = xml_Return.text(QStringLiteral("username"));
    // The reply carries no password: generated accounts share the default.
    Var_Basic::User_Password = Settings::current().guestPassword;
    Var_Basic::Login_Has_First = 1;
    deleteLater();
    if (fun_Success)
        fun_Success();
}

void Net_Stroll::onFailure()
{
    xml_Return = m_net->xml_Return;
    deleteLater();
    if (fun_Failure)
        fun_Failure();
}
