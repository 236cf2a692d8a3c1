#pragma once

#include "Public/Face/SymbolScreen.h"

// The new-custom-list form ("ll_AddCustom"), laid by the hub over itself. It
// reports "FunExit" when left without a list (back key, back arrow) and
// "FunOver" once the new list is stored first in the model; the owner
// removes it on either.
class Face_LL_AddCustom : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_LL_AddCustom(DisplayObject *parent = nullptr);

    // Call once the form is in its owner's tree.
    void FunShow();
    void FunRemove();
};
