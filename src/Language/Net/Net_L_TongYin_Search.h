#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.CG_SearchTongyin: the readings of each word of the query, one text
// per character (several readings joined by "|"), and per reading the
// characters that share it.
class Net_L_TongYin_Search : public ApiRequest
{
    Q_OBJECT
public:
    Net_L_TongYin_Search(const QString &query, Callback success, Callback failure, QObject *context = nullptr);

    int int_Words_Num = 0;
    QStringList arr_Words;
    QList<QStringList> arr_Words_PinYin;
    int int_PinYin_Num = 0;
    QStringList arr_PinYin;
    QList<QStringList> arr_PinYin_Word;

private:
    void readReply() override;
};
