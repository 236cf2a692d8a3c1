#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.DX_SearchDouyin: per character of the query its readings, each with an
// example word; the reply's groups pair with the query's pieces by order.
// Empty pieces of the query are left out, of what is sent and of
// arr_Search_Word alike.
class Net_L_DuoYin_Search : public ApiRequest
{
    Q_OBJECT
public:
    Net_L_DuoYin_Search(const QString &query, Callback success, Callback failure, QObject *context = nullptr);

    QStringList arr_Search_Word;
    int int_Word_Num = 0;
    QStringList arr_Word;
    QList<int> arr_Word_PinyinNum;
    QList<QStringList> arr_Word_Pinyin;
    QList<QStringList> arr_Word_Words;

private:
    void readReply() override;
};
