#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_DelCustomSetting: deletes the open custom list
// (Exercise_AddList_NowDo, read when the object is built). On success the
// list is removed from the open exercise and its record before the success
// callback runs; the list is found again by its customid then, as the lists
// may have shifted meanwhile, and one already gone is left alone.
class Net_HP_DeleteCustom : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_DeleteCustom(Callback success, Callback failure, QObject *context = nullptr);

    int int_Custom_Id = 0;

private:
    void readReply() override;

    int int_Exercise_Id = 0;
    int int_Exercise_Sys = 0;
};
