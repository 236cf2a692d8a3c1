#pragma once

#include "Language/Face/AddExamEditor.h"

// Placeholder until the editor lands.
class Face_L_Add_CiYu : public AddExamEditor
{
    Q_OBJECT
public:
    explicit Face_L_Add_CiYu(DisplayObject *parent = nullptr);

protected:
    void FunShowFaceLayout() override;
    void FunExit() override;
};
