#pragma once

#include "Public/Net/ApiRequest.h"

class ReplyEnvelope;

// user.CG_GetOpp: the recorded runs of other users that the service offers
// as opponents for the drill type MC_NowShow_Mold / MC_NowShow_Practice.
// Success stores them, in the reply's order, in the opponent list of
// Var_MathCount; a failure leaves the list as it was. Fetched afresh each
// time a match opens.
class Net_MC_AgainstList : public ApiRequest
{
    Q_OBJECT
public:
    Net_MC_AgainstList(Callback success, Callback failure, QObject *context = nullptr);

    // Fills the opponent list from the reply's items; a count missing from
    // an item reads 0, and no count goes below 0.
    static void FunReadList(const ReplyEnvelope &reply);

private:
    void readReply() override;
};
