#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.DX_AddCustomSetting: makes a new, empty custom list in the open
// exercise, taken from Var_HomePage at construction. On success the list is
// put in front of the open exercise's lists, loaded and empty, and the
// exercise's record follows, before the success callback runs. A reply
// without a usable list id is a failure: a list under a made-up id could
// never be opened, filled or deleted.
class Net_HP_AddCustom : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_AddCustom(const QString &name, Callback success, Callback failure, QObject *context = nullptr);

    QString str_Name;
    QString str_User_Session;
    int int_Exercise_Now = 0;
    int int_Exercise_Id = 0;
    int int_Exercise_Type = 0;
    int int_Exercise_Sys = 0;
    // The reply's prjid, once stored.
    int int_CustomId = 0;

private:
    void FunStore();
};
