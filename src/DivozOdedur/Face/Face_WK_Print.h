#pragma once

#include "Public/Face/SymbolScreen.h"

// PLACEHOLDER [PS]: the print screen ("wk_Print") over the print caches; dispatches "FunExit".
class Face_WK_Print : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_Print(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();

};
