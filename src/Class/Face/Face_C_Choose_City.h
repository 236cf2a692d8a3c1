#pragma once

#include "Class/Face/CreateChooseList.h"

// The wizard's city step: one row per entry of C_City_Name in Var_Class.
class Face_C_Choose_City : public CreateChooseList
{
    Q_OBJECT
public:
    explicit Face_C_Choose_City(DisplayObject *parent = nullptr);

    void FunShow();
};
