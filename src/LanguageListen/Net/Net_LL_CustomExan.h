#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.DX_GetTx for one custom word list: makes sure its words are in
// LL_Custom_Data under its LoadState (2 succeeds before the constructor
// returns, 1 waits for the load in flight, 0 sends).
class Net_LL_CustomExan : public QObject
{
    Q_OBJECT
public:
    Net_LL_CustomExan(int custom, Callback success, Callback failure, QObject *context = nullptr);
};
