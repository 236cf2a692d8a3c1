#pragma once

#include "Class/Face/CreateChooseList.h"

// The wizard's county step: one row per entry of C_County_Name in Var_Class.
class Face_C_Choose_County : public CreateChooseList
{
    Q_OBJECT
public:
    explicit Face_C_Choose_County(DisplayObject *parent = nullptr);

    void FunShow();
};
