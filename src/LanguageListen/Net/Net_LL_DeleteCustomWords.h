#pragma once

#include "LanguageListen/DeleteWordsData.h"

#include <QObject>

// user.DX_DelTopic4Tx for the open custom word list: the caller has taken
// the items out of its record already; the counts after the deletion go up
// with them.
class Net_LL_DeleteCustomWords : public QObject
{
    Q_OBJECT
public:
    explicit Net_LL_DeleteCustomWords(const DeleteWordsData &data, QObject *context = nullptr);
};
