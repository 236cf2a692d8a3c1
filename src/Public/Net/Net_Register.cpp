/*
 * Sends one registration request built from the chosen name and password. Both are kept as members
 * until the reply, because only a success may copy them into the user record.
 */
#include "Public/Net/Net_Register.h"

#include "Public/Net/RequestEnvelope.h"

Net_Register::Net_Register(const QString &name, const QString &password, Callback success, Callback failure,
                           QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
    , str_User_Name(name)
    , str_User_Password(password)
{
    // The e-mail goes out empty.
    str_UpData = RequestEnvelope(QStringLiteral("user.PCReg"))
                     .add(QStringLiteral("username"), str_User_Name)
                     .add(QStringLiteral("password"), str_User_Password)
                     .add(QStringLiteral("email"), QString())
                     .add(QStringLiteral("autoreg"), 0)
                     .add(QStringLiteral("flag"), platformFlag())
                     .toString();
    send();
}

// Types 2 and 3 give 5 and 6; type 1 and any unlisted value give 4.
int Net_Register::platformFlag()
{
    // Registration tells the two iOS types apart, unlike the sign-in.
    switch (Var_Basic::System_Type) {
    case 2:
        return 5;
    case 3:
        return 6;
    default:
        return 4;
    }
}

// The id and session come from the reply, the name and password from what was sent, so a failed
// registration leaves the previous account's values in place.
void Net_Register::readReply()
{
    Var_Basic::User_Id = xml_Return.number(QStringLiteral("uid"));
    Var_Basic::User_Session = xml_Return.text(QStringLiteral("ssid"));
    Var_Basic::User_Name = str_User_Name;
    Var_Basic::User_Password = str_User_Password;
}
