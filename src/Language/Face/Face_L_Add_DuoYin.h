#pragma once

#include "Language/Face/TwoStepEditor.h"

// Placeholder until the editor lands.
class Face_L_Add_DuoYin : public TwoStepEditor
{
    Q_OBJECT
public:
    explicit Face_L_Add_DuoYin(DisplayObject *parent = nullptr);

protected:
    QString FunCheckInput(const QString &typed) const override;
    void FunSearchWords(const QString &typed) override;
    void FunShowList() override;
    void FunRemoveList() override;
    void FunAddWords() override;
};
