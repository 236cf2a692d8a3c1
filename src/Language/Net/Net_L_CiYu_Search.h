#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.DX_Search: the readings of a word's characters, an example sentence
// and wrong words, from the reply's first item.
class Net_L_CiYu_Search : public ApiRequest
{
    Q_OBJECT
public:
    // The integer is not read; callers pass 1.
    Net_L_CiYu_Search(int kind, const QString &word, Callback success, Callback failure, QObject *context = nullptr);

    QString str_Add_Words;
    QList<QStringList> arr_Add_Pinyin;
    QList<int> arr_Add_Pinyin_NowChoose;
    bool boo_HasDuoYin = false;
    QString str_Add_Sentence;
    QStringList arr_Add_Options;

private:
    void readReply() override;
};
