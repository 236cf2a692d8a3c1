/*
 * Turns a list index into the drill's server id and sends the deletion, or fails without sending
 * when the index names no current drill.
 */
#include "MathCount/Net/Net_MC_DeleteCustom.h"

#include "MathCount/Var_MathCount.h"
#include "Public/Net/RequestEnvelope.h"

#include <QPointer>
#include <QTimer>

Net_MC_DeleteCustom::Net_MC_DeleteCustom(int custom, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    // An entry behind the count is left over from an earlier list: its id
    // must never be deleted.
    if (custom < 0 || custom >= Var_MathCount::MC_Custom_Num || custom >= Var_MathCount::MC_Custom_Id.size()) {
        // Both captures are needed: held alone is null for a context that has died and for one
        // that was never given.
        QTimer::singleShot(0, this, [this, held = QPointer<QObject>(context), hasContext = context != nullptr] {
            deleteLater();
            if (fun_Failure && (!hasContext || held))
                fun_Failure();
        });
        return;
    }
    // The id is kept because the index may name another drill once the list changes.
    int_CustomId = Var_MathCount::MC_Custom_Id.at(custom);
    str_UpData = RequestEnvelope(QStringLiteral("user.DX_DelKsgz"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("customid"), int_CustomId)
                     .toString();
    send();
}
