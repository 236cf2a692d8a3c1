#pragma once

#include "Public/Face/SymbolScreen.h"

// The wizard's create-school step: a name for a new school in the county.
// "FunNext": created, appended to the school list at int_Choose_Num;
// "FunExit": back.
// Placeholder until the step lands: it shows nothing.
class Face_C_Create_School : public SymbolScreen
{
    Q_OBJECT
public:
    explicit Face_C_Create_School(DisplayObject *parent = nullptr);

    void FunShow(int countyId);
    void FunRemove();

    int int_Choose_Num = -1;
};
