#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.CT_GetTopicsTxAll: the whole wrong-word book of the chosen book,
// loaded once under Var_Net::Net_LL_Wrong_Success into Var_LanguageListen.
class Net_LL_Wrong : public QObject
{
    Q_OBJECT
public:
    Net_LL_Wrong(Callback success, Callback failure, QObject *context = nullptr);
};
