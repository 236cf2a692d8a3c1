#pragma once

#include "Class/Face/CreateChooseList.h"

// The wizard's school step: one row per entry of C_School_Name in Var_Class,
// and "创建学校" ("FunCreate") below them.
class Face_C_Choose_School : public CreateChooseList
{
    Q_OBJECT
public:
    explicit Face_C_Choose_School(DisplayObject *parent = nullptr);

    void FunShow();
};
