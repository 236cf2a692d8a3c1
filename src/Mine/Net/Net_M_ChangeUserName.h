#pragma once

#include "Public/Net/ApiRequest.h"

// Replaces a generated account's user name and sets its password
// (user.User_UpdUname). The reply carries nothing that is read; the caller
// updates the user record on success.
class Net_M_ChangeUserName : public ApiRequest
{
    Q_OBJECT
public:
    Net_M_ChangeUserName(const QString &userName, const QString &password, Callback success, Callback failure,
                         QObject *context = nullptr);

    QString str_User_Session;
};
