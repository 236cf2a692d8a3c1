#pragma once

#include "Public/Face/SymbolScreen.h"

// The textbook chooser ("ll_ChooseBook"), laid by the hub over itself. It
// reports "FunExit" when left without a new choice (back key, back arrow,
// the chosen book's row) and "FunChooseOver" once another book's study list
// is in the model; the owner removes it on either.
class Face_LL_ChooseBook : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_LL_ChooseBook(DisplayObject *parent = nullptr);

    // 1 opened because no book is chosen, 2 opened by "换书".
    int int_Enter_Type = 1;

    // Call once the overlay is in its owner's tree.
    void FunShow(int enterType);
    void FunRemove();
};
