#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// PLACEHOLDER [PD]: user.CT_GetPrintDoc under the LoadState
// Var_Net::Net_WK_PrintFileAdressList_Success: the printed documents into
// Var_DivozOdedur's PrintFile_ arrays; at once when loaded.
class Net_WK_PrintFileAdressList : public QObject
{
    Q_OBJECT
public:
    Net_WK_PrintFileAdressList(Callback success, Callback failure, QObject *context = nullptr);

private:
    Callback m_failure;
};
