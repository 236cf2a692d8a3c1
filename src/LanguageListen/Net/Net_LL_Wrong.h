#pragma once

#include "Public/Net/CachedApiRequest.h"

#include <QString>

// user.CT_GetTopicsTxAll: the whole wrong-word book of the chosen book,
// loaded once under Var_Net::Net_LL_Wrong_Success into Var_LanguageListen
// (2 succeeds before the constructor returns, 1 waits for the load in
// flight, 0 sends). The book is held by the book id it had when built: once
// another book is chosen the load fails and stores nothing, as the flag then
// belongs to the new book.
class Net_LL_Wrong : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_LL_Wrong(Callback success, Callback failure, QObject *context = nullptr);

    QString str_Session;
    int int_BookId = 0;

    // Copies a reply's items into the book, from index 0 upward.
    static void FunAssData(const QDomElement &root);

private:
    // Sets the flag to 1 and sends.
    void FunGetWrong();
    // Waits frame by frame for the load in flight; sends itself if it fails.
    void FunLoaderWaiting();
    void readReply() override;
};
