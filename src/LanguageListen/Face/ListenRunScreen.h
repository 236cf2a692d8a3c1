#pragma once

#include "Public/Face/SymbolScreen.h"

// A dictation run's screen as its controller sees it: FunShow builds and
// starts the run for an enter type; "FunExit" is dispatched once, after the
// run and its result screen are over; FunRemove takes listeners and children
// down.
class ListenRunScreen : public SymbolScreen
{
    Q_OBJECT
public:
    using SymbolScreen::SymbolScreen;

    virtual void FunShow(int enterType) = 0;
    virtual void FunRemove() = 0;
};
