#pragma once

#include "Public/Net/ApiRequest.h"

// Changes the signed-in account's password (user.PCUpdPsd). Only a success
// writes the new password into the user record.
class Net_M_SetPassword : public ApiRequest
{
    Q_OBJECT
public:
    Net_M_SetPassword(const QString &oldPassword, const QString &newPassword, Callback success, Callback failure,
                      QObject *context = nullptr);

    QString str_User_Session;
    QString str_Password_New;

private:
    void readReply() override;
};
