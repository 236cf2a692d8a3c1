#pragma once

#include "Public/Net/CachedApiRequest.h"

// user.CG_GetProvince: every province, loaded once per sign-in under
// Var_Net::Net_C_Province_Success into Var_Class (2 succeeds before the
// constructor returns, 1 waits for the load in flight, 0 sends).
class Net_C_Get_Province : public CachedApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_Province(Callback success, Callback failure, QObject *context = nullptr);

    // A reply lists at most this many; more are not read.
    static constexpr int MaxEntries = 100;

    // Replaces the province list by the reply's `prov` entries.
    static void FunAssData(const QDomElement &root);

private:
    void readReply() override;
};
