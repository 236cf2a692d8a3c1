#pragma once

#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.DX_SearchAntonym: the candidate answers the service proposes for each
// word of the query (the synonym editor's search; the service files it under
// that tag). Every candidate starts ticked.
class Net_L_JinYi_Search : public ApiRequest
{
    Q_OBJECT
public:
    Net_L_JinYi_Search(const QString &query, Callback success, Callback failure, QObject *context = nullptr);

    int int_Words_Num = 0;
    QStringList arr_Words;
    QList<int> arr_Words_TongYiNum;
    QList<QStringList> arr_Words_TongYi;
    QList<QList<int>> arr_Words_TongYiChoose;

private:
    void readReply() override;
};
