#pragma once

#include "MathCount/CustomConfigure.h"
#include "Public/Net/ApiRequest.h"

#include <QString>

// user.DX_AddKsgz: stores a new custom drill under the typed name with the
// editor's rule. The reply's id names it; success puts it in front of the
// custom drills of Var_MathCount with no runs yet, so the drill list opens
// with it first. A failure leaves the custom drills as they were.
class Net_MC_AddCustom : public ApiRequest
{
    Q_OBJECT
public:
    Net_MC_AddCustom(const QString &name, const CustomConfigure &rule, Callback success, Callback failure,
                     QObject *context = nullptr);

    int int_CustomId = 0;

private:
    void FunStore();

    const QString str_Name;
    const CustomConfigure m_rule;
};
