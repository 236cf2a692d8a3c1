#pragma once

#include "Public/Net/ApiRequest.h"

// user.CG_GetClassFullname: the class an invitation code belongs to, by the
// code alone, as typed. A reply without a class id names no class and fails
// as unreadable.
class Net_C_Get_Class_Information : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_Class_Information(const QString &invitationCode, Callback success, Callback failure,
                                QObject *context = nullptr);

    QString str_InvitationCode;
    int int_Class_Id = 0;
    QString str_Class_Name;
    QString str_School_Name;
    QString str_Province_Name;
    QString str_City_Name;
    QString str_County_Name;

private:
    void FunRead();
};
