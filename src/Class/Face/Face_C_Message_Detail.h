#pragma once

#include "Public/Face/SymbolScreen.h"

// Placeholder until the screen lands. The conversation with C_Message_SendMemberId; dispatches "FunExit".
class Face_C_Message_Detail : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Message_Detail(DisplayObject *parent = nullptr);

    void FunShow();
    void FunRemove();

};
