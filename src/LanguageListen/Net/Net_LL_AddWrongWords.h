#pragma once

#include "LanguageListen/AddWrongWordsData.h"
#include "Public/Net/ApiRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// user.DX_AddTopic4Tx2: adds typed words to the wrong-word book; the book
// changes only once the server has given them ids, each word going in front
// of the one before it. A reply with fewer ids than words fails the add.
// No counts are sent or changed here.
class Net_LL_AddWrongWords : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_LL_AddWrongWords(const AddWrongWordsData &data, QObject *context = nullptr);

    QString str_Session;
    int int_BookId = 0;
    // After success: the new ids, entry for entry with the words sent.
    QList<int> arr_AddExam_Id;
    QStringList arr_AddExam_Words;

private:
    void FunAssData();

    AddWrongWordsData m_data;
};
