#pragma once

#include "Public/Face/SymbolScreen.h"

// Placeholder until the screen lands. Dispatches "FunExit" when left.
class Face_C_JoinClass_Lister : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_JoinClass_Lister(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();

};
