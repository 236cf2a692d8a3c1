/*
 * Updates the profile with two requests in a row and copies each part into the user record only
 * after its own request has succeeded. The values sent are held as members, so what is stored is
 * what was sent.
 */
#include "Public/Net/Net_Set_Information.h"

#include "Public/Net/RequestEnvelope.h"

// The session is copied once, so both requests carry the same one even if User_Session changes
// between them. It is sent as "uid"; User_Id is not used.
Net_Set_Information::Net_Set_Information(const ProfileUpdateData &data, QObject *context)
    : ApiRequest(data.funsuccess, data.funfailure, context)
    , str_User_Session(Var_Basic::User_Session)
    , str_NickName(data.nickname)
    , int_Sex(data.sex)
    , int_Age(data.age)
    , str_Phone(data.phone)
    , str_Birthday(data.birthday)
    , str_Email(data.email)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.PCUpdUinfo"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("nickname"), str_NickName)
                     .add(QStringLiteral("age"), int_Age)
                     .add(QStringLiteral("tel"), str_Phone)
                     .add(QStringLiteral("birthday"), str_Birthday)
                     .add(QStringLiteral("email"), str_Email)
                     .toString();
    sendStep([this] {
        // Stored now: the server has them even if the sex fails.
        Var_Basic::User_NickName = str_NickName;
        Var_Basic::User_Age = int_Age;
        Var_Basic::User_Phone = str_Phone;
        Var_Basic::User_Birthday = str_Birthday;
        Var_Basic::User_Email = str_Email;
        FunSendSex();
    });
}

// Called from the first step's handler; it replaces str_UpData, and its success arrives in
// readReply().
void Net_Set_Information::FunSendSex()
{
    str_UpData = RequestEnvelope(QStringLiteral("user.PCEditSex"))
                     .add(QStringLiteral("uid"), str_User_Session)
                     .add(QStringLiteral("sex"), int_Sex)
                     .toString();
    send();
}

// Reached through the second request only, as the first has a handler of its own.
void Net_Set_Information::readReply()
{
    Var_Basic::User_Sex = int_Sex;
}
