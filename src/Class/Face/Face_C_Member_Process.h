#pragma once

#include "Public/Face/SymbolScreen.h"

// Placeholder until the screen lands. Mode 1 appoints an administrator, 2 hands the founder role over, 3 removes a member; dispatches "FunExit".
class Face_C_Member_Process : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Member_Process(DisplayObject *parent = nullptr);

    void FunShow(int mode);
    void FunRemove();

};
