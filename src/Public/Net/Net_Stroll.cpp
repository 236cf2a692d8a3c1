/*
 * Signs a visitor in as a guest: the constructor sends a registration with blank credentials, and
 * readReply() stores the identity that comes back in the Var_Basic globals.
 */
#include "Public/Net/Net_Stroll.h"

#include "Public/Net/Net_Register.h"
#include "Public/Net/RequestEnvelope.h"
#include "common/Settings.h"

Net_Stroll::Net_Stroll(Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // The service makes up the name and password of a guest.
    str_UpData = RequestEnvelope(QStringLiteral("user.PCReg"))
                     .add(QStringLiteral("username"), QString())
                     .add(QStringLiteral("password"), QString())
                     .add(QStringLiteral("email"), QString())
                     .add(QStringLiteral("autoreg"), 1)
                     .add(QStringLiteral("flag"), Net_Register::platformFlag())
                     .toString();
    send();
}

void Net_Stroll::readReply()
{
    Var_Basic::User_Id = xml_Return.number(QStringLiteral("uid"));
    // Net_Start sends this value as its uid, so a Net_Start for the guest has to be built after
    // this line has run. A reply without ssid leaves the session empty.
    Var_Basic::User_Session = xml_Return.text(QStringLiteral("ssid"));
    Var_Basic::User_Name = xml_Return.text(QStringLiteral("username"));
    // The reply carries no password: generated accounts share the default.
    Var_Basic::User_Password = Settings::current().guestPassword;
    Var_Basic::Login_Has_First = 1;
}
