#pragma once

#include "MathCount/AgainstResultData.h"
#include "Public/Net/ApiRequest.h"

#include <memory>

// The result of a versus run (user.CG_UplKsOffline for the local duel,
// user.CG_UplKsOnline for the recorded-opponent match), for the drill type
// MC_NowShow_Mold / MC_NowShow_Practice when it is built; once accepted, the
// drill type's versus record is brought up to date. Calls the record's
// funsuccess or funfailure.
//
// The upload outlives the screen that sent it: a context that goes only
// silences the callbacks, the record is still sent and counted. A drill
// type outside the study list sends nothing and fails.
class Net_MC_AgainstSituation : public ApiRequest
{
    Q_OBJECT
public:
    explicit Net_MC_AgainstSituation(const std::shared_ptr<AgainstResultData> &record, QObject *context = nullptr);

    // Whole percent of right answers, cut toward zero; 0 for no problems.
    static int FunScore(int right, int wrong);

private:
    void readReply() override;

    // Taken at the send, so a late answer counts for the row it was
    // played on, whatever was chosen or replayed since.
    int m_mold = -1;
    int m_practice = -1;
    bool m_toTheEnd = false;
    bool m_won = false;
    int m_score = 0;
    int m_time = 0;
};
