#pragma once

#include "Public/Face/SymbolScreen.h"

// The study time per day a month at a time ("m_Statistics_StudyTime"), read
// from Var_Mine's study-time series, into which it first merges today's
// time (User_StudyTime). Raises "FunExit" to leave.
// Placeholder until the view lands: it shows nothing.
class Face_M_Statistics_StudyTime : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_M_Statistics_StudyTime(DisplayObject *parent = nullptr);

    // Call once the view is in the host layer.
    void FunShow();
    void FunRemove();
};
