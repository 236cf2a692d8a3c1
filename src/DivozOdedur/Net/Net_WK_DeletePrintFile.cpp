/*
 * Turns the history index into the document's id while building, so the index must match
 * PrintFile_Id at that moment; later changes to the history do not affect the request.
 */
#include "DivozOdedur/Net/Net_WK_DeletePrintFile.h"

#include "DivozOdedur/Var_DivozOdedur.h"
#include "Public/Net/RequestEnvelope.h"

Net_WK_DeletePrintFile::Net_WK_DeletePrintFile(int index, Callback success, Callback failure, QObject *context)
    : ApiRequest(std::move(success), std::move(failure), context)
{
    str_UpData = RequestEnvelope(QStringLiteral("user.CT_DelPrintDoc"))
                     .add(QStringLiteral("uid"), Var_Basic::User_Session)
                     .add(QStringLiteral("id"), Var_DivozOdedur::PrintFile_Id.value(index))
                     .toString();
    send();
}
