#pragma once

#include "Class/Face/CreateChooseList.h"

// The wizard's province step: one row per entry of C_Province_Name in Var_Class.
class Face_C_Choose_Province : public CreateChooseList
{
    Q_OBJECT
public:
    explicit Face_C_Choose_Province(DisplayObject *parent = nullptr);

    void FunShow();
};
