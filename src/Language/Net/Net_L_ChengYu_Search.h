#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.DX_SearchIdiom: the blank patterns of an idiom, each with the idiom's
// own characters at the blanks and the other idioms that fit it, their
// fillings, and the pattern offered first.
class Net_L_ChengYu_Search : public ApiRequest
{
    Q_OBJECT
public:
    Net_L_ChengYu_Search(const QString &query, Callback success, Callback failure, QObject *context = nullptr);

    QString str_Search_Words;
    int int_Max_WordsNum = 0;
    int int_Words_DoTypeNum = 0;
    QStringList arr_Words_Answer;
    QList<QStringList> arr_Words_AnswerPlace;
    QList<int> arr_Words_OtherAnswerNum;
    QList<QStringList> arr_Words_OtherAnswer_Words;
    QList<QStringList> arr_Words_OtherAnswer;
    int int_Now_Choose = 0;

    // The characters of the idiom at the positions, in their order; a
    // position past its end adds nothing.
    static QString FunFilling(const QString &idiom, const QStringList &positions);

private:
    void readReply() override;
};
