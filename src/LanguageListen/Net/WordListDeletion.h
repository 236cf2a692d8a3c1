#pragma once

#include "LanguageListen/Ass/ListCounts.h"
#include "LanguageListen/DeleteWordsData.h"
#include "Public/Net/ApiRequest.h"

#include <QPointer>
#include <QString>

// user.DX_DelTopic4Tx, shared by the deletions of a lesson's and a custom
// list's words. The caller has taken the items out of the list's record;
// this counts the list as it then stands and the wrong-word book, sends the
// counts with the items and stores the counts once the server confirms.
// The book is made sure of first: the service keeps the `_ct` counts as
// sent. When the book cannot be loaded, or the list is no longer there, the
// deletion fails on a later turn and sends nothing. A failure stores
// nothing; putting the items back is the caller's.
class WordListDeletion : public ApiRequest
{
    Q_OBJECT
public:
    DeleteWordsData obj_Delete_Data;
    QString str_Session;
    int int_BookId = 0;

protected:
    WordListDeletion(const DeleteWordsData &data, QObject *context);

    // Called last by the derived constructor.
    void start();

    // What a list's kind adds: its two ids as sent, its counts after the
    // deletion; false when the list is gone.
    struct Counted
    {
        QString customid;
        QString firstletterid;
        ListCounts list;
        ListCounts book;
    };
    virtual bool FunAssCounts(Counted *counted) = 0;
    // Stores the counts taken by FunAssCounts, in the mode they were taken in.
    virtual void FunStoreCounts() = 0;

    // The mode the counts were taken in.
    int int_Count_Mode = 1;

private:
    void FunSend();
    void readReply() override;
    void failLater();
    bool contextGone() const { return m_hasContext && !m_context; }

    QPointer<QObject> m_context;
    bool m_hasContext = false;
};
