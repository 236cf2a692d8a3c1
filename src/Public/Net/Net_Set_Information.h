#pragma once

#include "Public/Net/ApiRequest.h"

// What a profile update stores: the nickname, sex (1 or 2), age in years,
// phone, birthday ("yyyy-MM-dd") and e-mail, "" for none.
struct ProfileUpdateData
{
    QString nickname;
    int sex = 2;
    int age = 0;
    QString phone;
    QString birthday;
    QString email;
    Callback funsuccess;
    Callback funfailure;
};

// Stores the profile with user.PCUpdUinfo and then the sex with
// user.PCEditSex. The first success writes nickname, age, phone, birthday
// and e-mail into the user record, the second the sex; a failure of either
// ends the update through funfailure, and nothing further is sent.
class Net_Set_Information : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_Set_Information(const ProfileUpdateData &data, QObject *context = nullptr);

    QString str_User_Session;
    QString str_NickName;
    int int_Sex = 0;
    int int_Age = 0;
    QString str_Phone;
    QString str_Birthday;
    QString str_Email;

private:
    void FunSendSex();
    void readReply() override;
};
