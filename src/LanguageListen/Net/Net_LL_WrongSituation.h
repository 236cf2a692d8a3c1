#pragma once

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/ListenUpData.h"
#include "Public/Net/ApiRequest.h"

#include <QString>

// user.DX_UplTopics4Txct: the results of a run over a wrong-word book batch,
// or of missed words registered in the book. Writes them into the book
// (a paper dictation, type 0, only its words marked wrong), counts the book
// and sends, all before the constructor returns; the book's order and size
// stay. On success the book's pair of the current mode is stored before the
// record's funsuccess runs; the writes stay whatever the answer.
class Net_LL_WrongSituation : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_LL_WrongSituation(const ListenUpData &data);

    // The book writes alone, for the tests of what a record changes.
    static void FunWriteResults(const ListenUpData &data);

    ListenUpData obj_Data;
    QString str_Session;
    int int_BookId = 0;
    ListCounts obj_Counts; // the book's, after the writes

private:
    void readReply() override;
};
