#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// The drill items of one run of the open exercise, by Exercise_DoDetail:
// kinds 1 (a group) and 2 (a custom list) through user.DX_GetStudyTopics,
// kind 3 (the unpassed wrong items) through user.K2E_GetDxTopics. What it
// sends is read when it is built. A success fills Var_Language with the items,
// the exercise type and, for poems, the group's poem mode at
// Exercise_List_NowDo; a failure leaves Var_Language as it was.
class Net_HP_Exercise_Exam : public ApiRequest
{
    Q_OBJECT
public:
    Net_HP_Exercise_Exam(Callback success, Callback failure, QObject *context = nullptr);

    int int_DoDetail = 0;
    int int_Exercise_Type = 0;
    int int_ShiCi_DoType = 0;

private:
    void readReply() override;
};
