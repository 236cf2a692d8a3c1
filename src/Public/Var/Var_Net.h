#pragma once

// Load flags (LoadState values) of the data sets loaded once per sign-in.
// Constructing it sets every flag to 0: at each sign-in, after the
// first-login form and when the grade changes.
class Var_Net
{
public:
    Var_Net();

    static int Net_HomePage_Success;
    static int Net_LL_Detail_Success;
    static int Net_LL_Wrong_Success;
    static int Net_MC_Detail_Success;
    static int Net_WK_Detail_Success;
    static int Net_WK_PrintFileAdressList_Success;
    static int Net_Class_Success;
    static int Net_C_Province_Success;
    static int Net_C_Get_MessageLister_Success;
    static int Net_C_Get_JoinClassLister_Success;
    static int Net_M_StatisticsStudyTime_Success;
    static int Net_M_StatisticsListen_Success;
    static int Net_M_StatisticsCount_Success;
    static int Net_M_Feedback_Success;

    // Counts the times the flags were made afresh. A request for the data of
    // one sign-in keeps the count it was built under, so that its reply,
    // arriving after a newer sign-in, is not taken for that one's.
    static int Net_Generation;
};
