#pragma once

#include "Public/Net/ApiRequest.h"

// Asks whether a user name is free (user.PCUNAMECK). Success means free. On
// a failure str_Error_Massage holds the service's refusal text (failure type
// 1 with a msg), "" otherwise; the caller reads it in its failure callback.
class Net_JugeUserName : public ApiRequest
{
    Q_OBJECT
public:
    Net_JugeUserName(const QString &name, Callback success, Callback failure, QObject *context = nullptr);

    QString str_User_Name;
    QString str_Error_Massage;

private:
    void readFailure() override;
};
