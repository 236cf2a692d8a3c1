#pragma once

#include "Public/Net/CachedApiRequest.h"

#include <QString>

// user.DX_GetTx for one custom word list: makes sure its words are in
// LL_Custom_Data under its LoadState (2 succeeds before the constructor
// returns, 1 waits for the load in flight, 0 sends). The list is held by the
// book and list ids it had when built, not by its place: creating or
// deleting a list shifts the others, and the words are stored with their own
// list wherever it stands by then. Once the list is gone (deleted, or
// another book chosen) the load fails and stores nothing.
class Net_LL_CustomExan : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_LL_CustomExan(int custom, Callback success, Callback failure, QObject *context = nullptr);

    int int_Custom_Num = 0;
    QString str_Session;
    int int_BookId = 0;
    int int_CustomId = 0;

private:
    // Sets the flag to 1 and sends.
    void FunGetCustomExan();
    // Waits frame by frame for the load in flight; sends itself if it fails.
    void FunLoaderWaiting();
    // Builds the list's record from the reply and stores it with the list.
    void FunAssData();
    // Starts the list's background recording loader.
    void FunLoaderSound();
    void readReply() override;

    bool m_downloaded = false;
};
