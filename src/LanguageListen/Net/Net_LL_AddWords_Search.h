#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.DX_SearchWords: how typed words break into characters and which
// readings each character has. It decides nothing about the readings; the
// caller reads the answer fields in its success callback. The search is not
// the user's, so it carries no uid.
class Net_LL_AddWords_Search : public ApiRequest
{
    Q_OBJECT
public:
    // Words separated by blanks, each blank sent as a comma; text already
    // joined by commas goes unchanged.
    Net_LL_AddWords_Search(const QString &words, Callback success, Callback failure, QObject *context = nullptr);

    QString str_Search_Words;
    // Filled on success, by the word's place in the reply, then the
    // character's, then the reading's.
    int int_Words_Num = 0;
    QList<int> arr_Word_Num;
    QList<QStringList> arr_Word;
    QList<QList<int>> arr_Word_PinyinNum;
    QList<QList<QStringList>> arr_Word_Pinyin;
    // Some character of some word has more than one reading.
    bool boo_Juge_ChoosePinyin = false;

    static QString wireWords(const QString &words);

private:
    void readReply() override;
};
