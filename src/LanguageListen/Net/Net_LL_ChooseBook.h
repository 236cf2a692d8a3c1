#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_AddModel4Tx: chooses the book at LL_NowChoose_Book. The reply is a
// whole study list of that book, read as the study list is; then the
// wrong-word book is dropped (items and load flag), so nothing counts or
// shows the former book's words. A failure changes nothing.
class Net_LL_ChooseBook : public ApiRequest
{
    Q_OBJECT
public:
    Net_LL_ChooseBook(Callback success, Callback failure, QObject *context = nullptr);

    int int_Book_Id = 0;
    int int_Book_Sys = 0;

private:
    void readReply() override;
};
