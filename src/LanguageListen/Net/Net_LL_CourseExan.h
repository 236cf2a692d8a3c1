#pragma once

#include "Public/Var/Var_Basic.h"

#include <QObject>

// user.DX_GetTx for one lesson: makes sure the lesson's words are in
// LL_Unit_CourseData under its LoadState (2 succeeds before the constructor
// returns, 1 waits for the load in flight, 0 sends), then repairs the
// lesson's stored counts when the words disagree with them.
class Net_LL_CourseExan : public QObject
{
    Q_OBJECT
public:
    Net_LL_CourseExan(int unit, int course, Callback success, Callback failure, QObject *context = nullptr);
};
