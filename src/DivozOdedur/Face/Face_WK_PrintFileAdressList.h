#pragma once

#include "Public/Face/SymbolScreen.h"

// PLACEHOLDER [DOC]: the history of printed documents from the cached PrintFile_ arrays; tap copies, long press deletes; dispatches "FunExit".
class Face_WK_PrintFileAdressList : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_WK_PrintFileAdressList(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();

};
