#pragma once

#include "Public/Net/ApiRequest.h"

// user.DX_UplKsTopics: the result of one practice run of the drill that
// MC_NowShow_Type, MC_NowShow_Mold and MC_NowShow_Practice (a unit's drill
// type) or MC_NowShow_Custom (a custom drill) name, both id fields always
// sent, the other one empty. Success counts the run and stores its rate on
// that drill in Var_MathCount and has the personal area load its arithmetic
// statistics again; a failure changes nothing. A choice outside the study
// list sends nothing and fails, so no other drill is counted.
class Net_MC_Situation : public ApiRequest
{
    Q_OBJECT
public:
    Net_MC_Situation(int docnt, int wrongcnt, int usedtime, Callback success, Callback failure,
                     QObject *context = nullptr);

    // Whole percent of right answers, cut toward zero; 0 for no problems.
    static int FunCorrectRate(int docnt, int wrongcnt);

private:
    void readReply() override;

    // The drill, taken at the send: a change of choice while the request
    // is out does not move its count.
    int m_type = 0;
    int m_mold = -1;
    int m_practice = -1;
    int m_custom = -1;
    int m_rate = 0;
};
