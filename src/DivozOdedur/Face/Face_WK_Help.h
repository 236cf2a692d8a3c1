#pragma once

#include "Public/Face/SymbolScreen.h"

// The book's help page ("wk_Help") over the overview: its top bar's left
// button and the back key dispatch "FunExit"; its owner then takes it off.
class Face_WK_Help : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_Help(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();
};
