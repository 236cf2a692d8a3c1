#pragma once

#include "Public/Face/AddCustomForm.h"

#include <QString>

// The new-custom-list form ("ll_AddCustom"), laid by the hub over itself,
// confirmed by "确定". "FunOver" comes once the new list is stored first in
// the model.
class Face_LL_AddCustom : public AddCustomForm
{
    Q_OBJECT
public:
    explicit Face_LL_AddCustom(DisplayObject *parent = nullptr);

    // The tip a name gets before it is sent: "" when it may be sent.
    static QString FunCheckName(const QString &name);

private:
    QString FunNameTip(const QString &name) const override;
    ApiRequest *FunSend(const QString &name, Callback success, Callback failure) override;
};
