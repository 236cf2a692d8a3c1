#pragma once

#include "LanguageListen/AddWrongWordsData.h"

#include <QObject>

// user.DX_AddTopic4Tx2: adds typed words to the wrong-word book; the book
// changes only once the server has given them ids.
class Net_LL_AddWrongWords : public QObject
{
    Q_OBJECT
public:
    explicit Net_LL_AddWrongWords(const AddWrongWordsData &data, QObject *context = nullptr);
};
