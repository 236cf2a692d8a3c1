#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.CT_GetPrintDoc under the LoadState Var_Net::Net_WK_PrintFileAdressList_Success:
// the pupil's printable documents replace Var_DivozOdedur's document list,
// in reply order; at once when loaded already.
class Net_WK_PrintFileAdressList : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_WK_PrintFileAdressList(Callback success, Callback failure, QObject *context = nullptr);

    // A list holds at most MaxItems documents; the rest of a longer reply is
    // left out. Longer dates are cut; a longer address is none.
    static constexpr int MaxItems = 500;
    static constexpr int MaxDateChars = 32;
    static constexpr int MaxAddressChars = 2048;

    // A document made while a load is out, whose reply may have been written
    // before the document existed: the list that reply gives is completed
    // with it, in front, unless it holds it already. One made under an
    // earlier sign-in is not added.
    static void FunMadeDuringLoad(int id, const QString &date, int subject, const QString &address);

protected:
    void readReply() override;
};
