#pragma once

#include "Public/Net/ApiRequest.h"

// Registers an account with a chosen name and password (user.PCReg, autoreg
// 0). Success writes User_Id, User_Session, User_Name and User_Password.
class Net_Register : public ApiRequest
{
    Q_OBJECT
public:
    Net_Register(const QString &name, const QString &password, Callback success, Callback failure,
                 QObject *context = nullptr);

    QString str_User_Name;
    QString str_User_Password;

    // The `flag` of user.PCReg, guest or not: 4 Android, 5 iOS phone, 6 iOS tablet.
    static int platformFlag();

private:
    void readReply() override;
};
