#include "LanguageListen/WrongBookGate.h"

#include "LanguageListen/Net/Net_LL_Wrong.h"
#include "Public/Var/LoadState.h"
#include "Public/Var/Var_Net.h"

#include <QPointer>

#include <memory>

void WrongBookGate::FunEnsure(QObject *context, Callback ready, Callback failed)
{
    // A load that fails without an exchange of its own (the book changed
    // under it) still leaves a type for the caller to read.
    if (Var_Net::Net_LL_Wrong_Success != LoadState::Loaded)
        Var_Basic::Net_Failure_Type = NetFailure::None;
    const QPointer<QObject> held(context);
    const bool hasContext = context != nullptr;
    auto answered = std::make_shared<bool>(false);
    const auto live = [held, hasContext, answered] {
        if (*answered || (hasContext && !held))
            return false;
        *answered = true;
        return true;
    };
    new Net_LL_Wrong(
        [live, ready = std::move(ready)] {
            if (live() && ready)
                ready();
        },
        [live, failed = std::move(failed)] {
            if (!live())
                return;
            if (Var_Basic::Net_Failure_Type == NetFailure::None)
                Var_Basic::Net_Failure_Type = NetFailure::Connection;
            if (failed)
                failed();
        },
        context);
}
