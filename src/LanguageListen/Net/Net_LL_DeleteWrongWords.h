#pragma once

#include "LanguageListen/DeleteWordsData.h"

#include <QObject>

// user.DX_DelTopic4Ct: takes the items out of the wrong-word book and sends
// the book's counts after the deletion.
class Net_LL_DeleteWrongWords : public QObject
{
    Q_OBJECT
public:
    explicit Net_LL_DeleteWrongWords(const DeleteWordsData &data, QObject *context = nullptr);
};
