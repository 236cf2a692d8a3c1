/*
 * Holds the load flags and a generation count, all static, so constructing a Var_Net acts purely
 * as a reset for the whole client.
 */
#include "Public/Var/Var_Net.h"

#include <initializer_list>

int Var_Net::Net_HomePage_Success = 0;
int Var_Net::Net_LL_Detail_Success = 0;
int Var_Net::Net_LL_Wrong_Success = 0;
int Var_Net::Net_MC_Detail_Success = 0;
int Var_Net::Net_WK_Detail_Success = 0;
int Var_Net::Net_WK_PrintFileAdressList_Success = 0;
int Var_Net::Net_Class_Success = 0;
int Var_Net::Net_C_Province_Success = 0;
int Var_Net::Net_C_Get_MessageLister_Success = 0;
int Var_Net::Net_C_Get_JoinClassLister_Success = 0;
int Var_Net::Net_M_StatisticsStudyTime_Success = 0;
int Var_Net::Net_M_StatisticsListen_Success = 0;
int Var_Net::Net_M_StatisticsCount_Success = 0;
int Var_Net::Net_M_Feedback_Success = 0;

int Var_Net::Net_Generation = 0;

Var_Net::Var_Net()
{
    // A request built under count 3 finds 4 after this and can tell that its reply is out of date.
    ++Net_Generation;
    // A flag added to the class must be listed here too; otherwise it could stay Loaded after a
    // reset and its data would not be fetched again.
    for (int *flag : {&Net_HomePage_Success, &Net_LL_Detail_Success, &Net_LL_Wrong_Success,
                      &Net_MC_Detail_Success, &Net_WK_Detail_Success, &Net_WK_PrintFileAdressList_Success,
                      &Net_Class_Success, &Net_C_Province_Success, &Net_C_Get_MessageLister_Success,
                      &Net_C_Get_JoinClassLister_Success, &Net_M_StatisticsStudyTime_Success,
                      &Net_M_StatisticsListen_Success, &Net_M_StatisticsCount_Success, &Net_M_Feedback_Success})
        *flag = 0;
}
