#pragma once

#include "LanguageListen/ListenUpData.h"
#include "Public/Net/ApiRequest.h"

#include <QString>

#include <functional>
#include <memory>

struct DictationListRecord;

// What the lesson upload and the custom list upload share: user.DX_UplTx of
// a run over one word list. A member resolves its list, then writes, counts
// and sends through these steps before its constructor returns; on success
// it stores its counts (FunStoreCounts) before the record's funsuccess runs.
class ListSituation : public ApiRequest
{
    Q_OBJECT
public:
    // The eight counts the request carries, computed once, after the writes.
    struct Counts
    {
        int listWordPass = 0, listWordTotal = 0, listWordsPass = 0, listWordsTotal = 0;
        int bookWordPass = 0, bookWordTotal = 0, bookWordsPass = 0, bookWordsTotal = 0;
    };

    // Writes the results into the list's record and the wrong-word book.
    // A practice (type 1) sets each entry's item's pass flag and
    // per-character record; every entry with a wrong answer stands unpassed
    // with an unwritten record in the book, new words in front. An entry
    // whose item has left the record changes nothing in it, and a new book
    // entry for it is made from the run set instead. record may be null.
    static void FunWriteResults(const ListenUpData &data, DictationListRecord *record);

protected:
    explicit ListSituation(const ListenUpData &data);

    // Writes into record, then sends with the counts that counter gives.
    // firstLetterId and customId go out as given, one of them empty.
    void FunUpData(const std::shared_ptr<DictationListRecord> &record, const std::function<Counts()> &counter,
                   const QString &firstLetterId, const QString &customId);
    // The list was not found: nothing is written or sent, and the upload
    // fails on the next turn of the loop.
    void FunFailLater();

    // The current mode's pairs of the list (and its unit) and of the book.
    virtual void FunStoreCounts() = 0;
    // The book's pair in the current mode, when the book is still the one
    // the upload wrote into.
    void FunStoreBookCounts() const;

    ListenUpData obj_Data;
    QString str_Session;
    int int_BookId = 0;
    Counts obj_Counts;

private:
    void readReply() override;
};
