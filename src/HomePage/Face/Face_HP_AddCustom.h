#pragma once

#include "Public/Face/AddCustomForm.h"

// The new-custom-list form ("face_Exercise_AddCustom"), laid by the exercise
// detail over itself, confirmed by "确  定".
class Face_HP_AddCustom : public AddCustomForm
{
    Q_OBJECT
public:
    explicit Face_HP_AddCustom(DisplayObject *parent = nullptr);

private:
    QString FunNameTip(const QString &name) const override;
    ApiRequest *FunSend(const QString &name, Callback success, Callback failure) override;
};
