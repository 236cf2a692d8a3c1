#pragma once

#include "Public/Net/ApiRequest.h"

#include <QString>

// user.DX_DyTopics4Tx: a review batch of the unit LL_ShowUnit that the server
// picks, put into the run set. Each item takes the recordings (the same
// sounds, with their states) of the first item of the same identity in the
// unit's downloaded lessons, in lesson order; it loads none itself. A failed
// request, or a reply once another book is chosen, calls the failure
// callback and leaves the run set alone.
class Net_LL_ReviewExam : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_ReviewExam(Callback success, Callback failure, QObject *context = nullptr);

    QString str_User_Session;
    int int_Book_Id = 0;
    int int_Unit_Num = -1;
    int int_Unit_Id = 0;

    static constexpr int CountPerTime = 20;

private:
    void FunAssData();
};
