#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.DX_AddCustomSetting4Tx: makes a new custom word list in the chosen
// book. On success the list goes in front, loaded and empty, before the
// success callback runs. A reply without a usable list id is a failure: a
// list under a made-up id could never be filled or deleted.
class Net_LL_AddCustom : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_AddCustom(const QString &name, Callback success, Callback failure, QObject *context = nullptr);

    QString str_Name;
    int int_BookId = 0;
    int int_CustomId = 0; // the reply's prjid, once stored

private:
    void FunStore();
};
