#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// PLACEHOLDER [RG]: user.CT_GetUndealTopics, then the pictures one at a
// time, into the registration batch (WK_HandlePat_ of Var_DivozOdedur).
class Net_WK_GetHandlePat : public QObject
{
    Q_OBJECT
public:
    Net_WK_GetHandlePat(Callback success, Callback failure, QObject *context = nullptr);

private:
    Callback m_failure;
};
