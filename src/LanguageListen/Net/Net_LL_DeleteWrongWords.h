#pragma once

#include "LanguageListen/DeleteWordsData.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.DX_DelTopic4Ct: takes the items out of the wrong-word book and sends
// the book's counts after the deletion. The book is made sure of first (its
// counts are stored as sent); once it is in memory the book and its counts
// change at once, before the reply. A deletion the server did not confirm
// puts the items back in their order and counts again before funfailure.
class Net_LL_DeleteWrongWords : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_LL_DeleteWrongWords(const DeleteWordsData &data, QObject *context = nullptr);

    QString str_Session;
    int int_BookId = 0;

    // Both modes' counts of the book in memory; the current mode's pair
    // becomes LL_Wrong_PassNum and LL_Wrong_TotalNum.
    static void FunCountBook();

private:
    // The entries taken out, with the places they held (ascending).
    struct Taken
    {
        QList<int> places;
        QList<int> id, sys, pass;
        QStringList word, words, pinyin, pinyinOther;
        QList<QList<int>> passResult;
    };

    void FunDeleteWords();
    void FunPutBack();

    DeleteWordsData m_data;
    Taken m_taken;
    int m_generation = 0;
};
