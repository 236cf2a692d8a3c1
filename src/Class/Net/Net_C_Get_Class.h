#pragma once

#include "Public/Net/ApiRequest.h"

#include <QDomElement>

// user.CG_GetClass: the classes of a school, sent anew on every choice.
// On success the list in Var_Class holds exactly the reply's entries, in
// reply order; a failure leaves it as it was.
class Net_C_Get_Class : public ApiRequest
{
    Q_OBJECT
public:
    Net_C_Get_Class(int schoolId, Callback success, Callback failure, QObject *context = nullptr);

    // A reply lists at most this many; more are not read.
    static constexpr int MaxEntries = 2000;

    // Replaces the list by the reply's `cls` entries.
    static void FunAssData(const QDomElement &root);

private:
    void readReply() override;
};
