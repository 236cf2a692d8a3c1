#pragma once

#include "LanguageListen/AddClassWordsData.h"

#include <QObject>

// user.DX_AddClsWords: appends class words to the open lesson's record and
// stores them on the server, which gives them their ids.
class Net_LL_AddClassWords : public QObject
{
    Q_OBJECT
public:
    explicit Net_LL_AddClassWords(const AddClassWordsData &data, QObject *context = nullptr);
};
